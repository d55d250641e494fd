#include "platform/widgets/Application.h"

#include "platform/core/ExclusiveFile.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/qt/ErrorBox.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// What Qt says while it reaches the window system: held back, and passed on
// only once the program can run. When Qt cannot start its windows it gives
// up with a fatal message and would abort. Where no display can be reached
// at all, the user gets one plain line; where one can, the cause lies with
// Qt (a missing or broken platform plugin), and the user gets Qt's own
// words and the package that usually mends it.
struct THeldMessage {
    QtMsgType Type;
    QString Text;
};
std::vector<THeldMessage> HeldMessages;

// Whether an X display or a Wayland compositor answers.
bool DisplayReachable()
{
    if (const char* Display = std::getenv("DISPLAY"); Display && *Display) {
        xcb_connection_t* Connection = xcb_connect(Display, nullptr);
        const bool Answers = xcb_connection_has_error(Connection) == 0;
        xcb_disconnect(Connection);
        if (Answers)
            return true;
    }
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string Socket = Wayland && *Wayland ? Wayland : "wayland-0";
    if (Socket.front() != '/') {
        if (!Runtime || !*Runtime)
            return false;
        Socket = std::string(Runtime) + "/" + Socket;
    }
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    if (Socket.size() >= sizeof(Address.sun_path))
        return false;
    std::memcpy(Address.sun_path, Socket.c_str(), Socket.size() + 1);
    const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool Answers = Fd >= 0 && ::connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0;
    if (Fd >= 0)
        ::close(Fd);
    return Answers;
}

void HoldMessage(QtMsgType Type, const QMessageLogContext&, const QString& Text)
{
    if (Type != QtFatalMsg) {
        HeldMessages.push_back({Type, Text});
        return;
    }
    if (!DisplayReachable()) {
        std::fputs("Quorvel Zaradu needs a graphical desktop, and none could be reached.\n", stderr);
        std::_Exit(1);
    }
    for (const THeldMessage& Held : HeldMessages)
        std::fprintf(stderr, "%s\n", qPrintable(Held.Text));
    std::fprintf(stderr, "%s\n", qPrintable(Text));
    std::fputs("Quorvel Zaradu could not start its windows. Installing Qt's platform plugins usually mends "
               "this: qt6-qpa-plugins for X11, qt6-wayland for Wayland.\n",
               stderr);
    std::_Exit(1);
}

std::unique_ptr<QApplication> ReachWindowSystem(int& Argc, char** Argv)
{
    const QtMessageHandler Previous = qInstallMessageHandler(HoldMessage);
    auto Made = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(Previous);
    for (const THeldMessage& Message : std::exchange(HeldMessages, {})) {
        if (Previous)
            Previous(Message.Type, QMessageLogContext(), Message.Text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(Message.Text));
    }
    return Made;
}

} // namespace

struct TApplication::TNative {
    int Argc = 1;
    char* Argv[2];
    std::unique_ptr<QApplication> Qt;
};

TApplication::TApplication(const char* ProgramName)
    : FNative(std::make_unique<TNative>())
{
    TExclusiveFile::ReportSizeLimitAsWriteError();
    FNative->Argv[0] = const_cast<char*>(ProgramName);
    FNative->Argv[1] = nullptr;
    FNative->Qt = ReachWindowSystem(FNative->Argc, FNative->Argv);
    // The main form alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program keeps nothing between runs, but Qt's file dialog stores its
    // last folder, history and sizes in the user's QtProject.conf whenever it
    // closes. Pointed where no file can be made, it stores and finds nothing.
    for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
    RegisterClassicFonts();
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& Title)
{
    // Not Qt's display name: the window system would add it to every
    // window's title, and a window's title is its caption alone.
    FTitle = Title;
}

void TApplication::SetIdentity(const TIdentity& Identity)
{
    QApplication::setApplicationName(QString::fromStdString(Identity.Name));
    QApplication::setApplicationVersion(QString::fromStdString(Identity.Version));
    QApplication::setOrganizationName(QString::fromStdString(Identity.Organisation));
    QApplication::setDesktopFileName(QString::fromStdString(Identity.DesktopFileName));
    QIcon Icon;
    // With their sizes given, the pictures are read only when first drawn.
    for (const TIconFile& File : Identity.Icons)
        Icon.addFile(ResourcePath(File.Resource), QSize(File.Size, File.Size));
    QApplication::setWindowIcon(Icon);
}

void TApplication::SetDefaultFont(const TFont& Font)
{
    QApplication::setFont(DesktopFont(Font));
}

int TApplication::Run()
{
    if (FMainForm) {
        FMainForm->OnClose = [] { QCoreApplication::quit(); };
        FMainForm->Show();
        QtForm(*FMainForm)->activateWindow();
        QApplication::exec();
    }
    DestroyForms();
    return 0;
}

TRect TApplication::DesktopRect() const
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return {0, 0, Screen->virtualSize().width(), Screen->virtualSize().height()};
}

void TApplication::ShowErrorBox(const std::string& Message)
{
    // Owned by the form it speaks for, so that the window system keeps it
    // above that form. Only one of our forms owns it: right after a Load the
    // active window may still be the file dialog, hidden by then, which would
    // leave the box unplaced and owned by nothing the user sees.
    QWidget* Owner = qobject_cast<TQtForm*>(QApplication::activeWindow());
    if ((!Owner || !Owner->isVisible()) && FMainForm)
        Owner = QtForm(*FMainForm);
    ShowQtErrorBox(QString::fromStdString(FTitle), QString::fromStdString(Message), Owner);
}

void EndOnUnshownFailure() noexcept
{
    // Nothing that may fail again: one write, and the end.
    static const char Text[] = "Quorvel Zaradu met a failure it could not show, and ends.\n";
    [[maybe_unused]] const ssize_t Written = ::write(STDERR_FILENO, Text, sizeof Text - 1);
    std::_Exit(EXIT_FAILURE);
}
