#include "platform/widgets/qt/WindowSystem.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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

} // namespace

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
