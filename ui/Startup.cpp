#include "ui/Startup.h"

#include "platform/widgets/Application.h"
#include "ui/AboutNESticle.h"
#include "ui/Quorvel.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program's icon pictures, as the build lists them ("quorvel-16.png
// quorvel-32.png ..."), each with the size that its name ends in.
std::vector<TApplication::TIconFile> ProgramIcons()
{
    std::vector<TApplication::TIconFile> Icons;
    std::istringstream Names(QZ_ICON_PROGRAM);
    for (std::string Name; Names >> Name;)
        Icons.push_back({Name, std::atoi(Name.c_str() + Name.rfind('-') + 1)});
    return Icons;
}

} // namespace

void StartUp()
{
    Application->SetIdentity({"quorvel-zaradu", QZ_VERSION, ProgramAuthor, "org.example.quorvel_zaradu", ProgramIcons()});
    // The main window's face for everything, so that no other face is loaded
    // for the controls before they take on the window's.
    Application->SetDefaultFont({"Tahoma", 11, false});
    Application->SetTitle("Quorvel Zaradu");
    Application->CreateForm(frmQuorvel);
    Application->CreateForm(frmAboutNESticle);
}
