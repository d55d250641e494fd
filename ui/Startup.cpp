#include "ui/Startup.h"

#include "platform/widgets/Application.h"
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
    for (const char* Size : {"16", "32", "48"})
        Icon.addFile(QStringLiteral(":/quorvel-%1.png").arg(QLatin1String(Size)));
    QApplication::setWindowIcon(Icon);
}

} // namespace

void StartUp()
{
    SetIdentity();
    Application->SetTitle(QStringLiteral("Quorvel Zaradu"));
    Application->CreateForm(frmQuorvel);
    Application->CreateForm(frmAboutNESticle);
}
