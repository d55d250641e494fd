#include "ui/Startup.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Fonts.h"
#include "ui/AboutNESticle.h"
#include "ui/Quorvel.h"

#include <QApplication>
#include <QIcon>

namespace {

// What the desktop learns of the program: names, version, makers and icon.
void SetIdentity()
{
    QApplication::setApplicationName(QStringLiteral("quorvel-zaradu"));
    QApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
    QApplication::setOrganizationName(QString::fromUtf8(ProgramAuthor));
    QApplication::setDesktopFileName(QStringLiteral("org.example.quorvel_zaradu"));
    QIcon Icon;
    // With their sizes given, the pictures are read only when first drawn.
    for (int Size : {16, 32, 48})
        Icon.addFile(QStringLiteral(":/quorvel-%1.png").arg(Size), QSize(Size, Size));
    QApplication::setWindowIcon(Icon);
}

} // namespace

void StartUp()
{
    SetIdentity();
    // The main window's face for everything, so that no other face is loaded
    // for the controls before they take on the window's.
    QApplication::setFont(DesktopFont(QStringLiteral("Tahoma"), 11));
    Application->SetTitle(QStringLiteral("Quorvel Zaradu"));
    Application->CreateForm(frmQuorvel);
    Application->CreateForm(frmAboutNESticle);
}
