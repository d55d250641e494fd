#include "ui/Startup.h"

#include "platform/widgets/Application.h"
#include "ui/AboutNESticle.h"
#include "ui/Quorvel.h"

void StartUp()
{
    Application->SetIdentity({"quorvel-zaradu",
                              QZ_VERSION,
                              ProgramAuthor,
                              "org.example.quorvel_zaradu",
                              {{"quorvel-16.png", 16}, {"quorvel-32.png", 32}, {"quorvel-48.png", 48}}});
    // The main window's face for everything, so that no other face is loaded
    // for the controls before they take on the window's.
    Application->SetDefaultFont({"Tahoma", 11, false});
    Application->SetTitle("Quorvel Zaradu");
    Application->CreateForm(frmQuorvel);
    Application->CreateForm(frmAboutNESticle);
}
