#include "platform/widgets/qt/WindowSystem.h"

#include <QApplication>
#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <poll.h>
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

// How long a service on a local socket may take to answer the first
// question: a few seconds, after which the program goes on without it.
constexpr int AnswerWithin = 4000; // ms

// A connection to a local socket, closed with it; Fd is -1 where nothing
// listens there.
class TLocalSocket {
public:
    // Name is a path, or with Abstract, a name in Linux's abstract space.
    TLocalSocket(const std::string& Name, bool Abstract)
    {
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        const std::size_t Start = Abstract ? 1 : 0; // an abstract name starts with a nul
        if (Name.empty() || Start + Name.size() >= sizeof(Address.sun_path))
            return;
        std::memcpy(Address.sun_path + Start, Name.data(), Name.size());
        const auto Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + Start + Name.size());
        FFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (FFd >= 0 && ::connect(FFd, reinterpret_cast<const sockaddr*>(&Address), Length) != 0) {
            ::close(FFd);
            FFd = -1;
        }
    }
    ~TLocalSocket()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TLocalSocket(const TLocalSocket&) = delete;
    TLocalSocket& operator=(const TLocalSocket&) = delete;

    [[nodiscard]] bool Connected() const { return FFd >= 0; }

    // Whether the other end answers Question with anything at all in time.
    [[nodiscard]] bool Answers(std::string_view Question) const
    {
        if (::send(FFd, Question.data(), Question.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(Question.size()))
            return false;
        pollfd Wait{FFd, POLLIN, 0};
        int Ready;
        do
            Ready = ::poll(&Wait, 1, AnswerWithin);
        while (Ready < 0 && errno == EINTR);
        char Byte;
        return Ready == 1 && ::recv(FFd, &Byte, 1, MSG_PEEK) == 1;
    }

private:
    int FFd = -1;
};

enum class TService { Absent, Answers, Silent };

TService Asked(const TLocalSocket& Socket, std::string_view Question)
{
    if (!Socket.Connected())
        return TService::Absent;
    return Socket.Answers(Question) ? TService::Answers : TService::Silent;
}

// The Wayland compositor's socket, as Qt finds it.
std::string WaylandSocket()
{
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    std::string Socket = Wayland && *Wayland ? Wayland : "wayland-0";
    if (Socket.front() != '/') {
        const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!Runtime || !*Runtime)
            return {};
        Socket = std::string(Runtime) + "/" + Socket;
    }
    return Socket;
}

// The compositor, asked for a callback (wl_display.sync, new object 2): a
// compositor that runs answers at once.
TService WaylandCompositor()
{
    const std::uint32_t Sync[] = {1, (12u << 16) | 0u, 2};
    return Asked(TLocalSocket(WaylandSocket(), false),
                 std::string_view(reinterpret_cast<const char*>(Sync), sizeof(Sync)));
}

bool XDisplayAnswers()
{
    const char* Display = std::getenv("DISPLAY");
    if (!Display || !*Display)
        return false;
    xcb_connection_t* Connection = xcb_connect(Display, nullptr);
    const bool Answers = xcb_connection_has_error(Connection) == 0;
    xcb_disconnect(Connection);
    return Answers;
}

// Whether an X display or a Wayland compositor answers.
bool DisplayReachable()
{
    return XDisplayAnswers() || WaylandCompositor() == TService::Answers;
}

// A value of a D-Bus address, its %xx escapes undone.
std::string Unescaped(std::string_view Value)
{
    std::string Plain;
    for (std::size_t I = 0; I < Value.size(); ++I) {
        if (Value[I] == '%' && I + 2 < Value.size() && std::isxdigit(static_cast<unsigned char>(Value[I + 1])) &&
            std::isxdigit(static_cast<unsigned char>(Value[I + 2]))) {
            Plain += static_cast<char>(std::stoi(std::string(Value.substr(I + 1, 2)), nullptr, 16));
            I += 2;
        } else {
            Plain += Value[I];
        }
    }
    return Plain;
}

// The session bus at the first of its addresses where something listens,
// asked to authenticate with no mechanism (a bus answers with those it
// offers). Addresses other than local sockets are left to D-Bus: they
// answer as Answers.
TService SessionBus(std::string_view Addresses)
{
    while (!Addresses.empty()) {
        const std::size_t End = std::min(Addresses.find(';'), Addresses.size());
        const std::string_view Address = Addresses.substr(0, End);
        Addresses.remove_prefix(std::min(End + 1, Addresses.size()));
        if (Address.substr(0, 5) != "unix:")
            return TService::Answers;
        std::string Path;
        bool Abstract = false;
        for (std::string_view Keys = Address.substr(5); !Keys.empty();) {
            const std::size_t Comma = std::min(Keys.find(','), Keys.size());
            const std::string_view Key = Keys.substr(0, Comma);
            Keys.remove_prefix(std::min(Comma + 1, Keys.size()));
            const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
            if (Key.substr(0, 5) == "path=") {
                Path = Unescaped(Key.substr(5));
            } else if (Key.substr(0, 9) == "abstract=") {
                Path = Unescaped(Key.substr(9));
                Abstract = true;
            } else if (Key == "runtime=yes" && Runtime && *Runtime) {
                Path = std::string(Runtime) + "/bus";
            }
        }
        const TService Bus = Asked(TLocalSocket(Path, Abstract), std::string_view("\0AUTH\r\n", 7));
        if (Bus != TService::Absent)
            return Bus;
    }
    return TService::Absent;
}

// Qt talks to screen readers over the session bus, and waits for its
// answers as it starts. A bus that takes connections and never answers
// would keep the windows from ever showing: the program goes on without it.
void PassBySilentSessionBus()
{
    const char* Addresses = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!Addresses || SessionBus(Addresses) != TService::Silent)
        return;
    std::fputs("Quorvel Zaradu: the session bus does not answer; the program runs without screen-reader support.\n",
               stderr);
    // A socket address where nothing can listen: D-Bus gives up at once.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

// Qt's Wayland support waits for the compositor's first answer without end.
// Where the compositor takes connections and never answers, the program
// opens its windows on the X display if one answers, and else ends with a
// message.
void PassBySilentCompositor()
{
    if (WaylandCompositor() != TService::Silent)
        return;
    const std::string Socket = WaylandSocket();
    if (XDisplayAnswers()) {
        std::fprintf(stderr, "Quorvel Zaradu: the Wayland display %s does not answer; the program opens its windows "
                             "on the X display instead.\n", Socket.c_str());
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        return;
    }
    std::fprintf(stderr, "Quorvel Zaradu needs a graphical desktop, and the Wayland display %s does not answer.\n",
                 Socket.c_str());
    std::_Exit(1);
}

// Qt 6.4 draws nothing of a widget's contents at fewer device pixels than
// pixels (QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS below 1): its painter
// never scales down, and the children, placed as if unscaled, fall outside
// their clips. Such a scale is raised until every screen has at least one
// device pixel per pixel, before any window is made, and the user is told.
void KeepScaleAtOneOrMore()
{
    qreal Lowest = 1;
    for (const QScreen* Screen : QGuiApplication::screens())
        Lowest = std::min(Lowest, Screen->devicePixelRatio());
    if (Lowest >= 1 || Lowest <= 0)
        return;
    bool Set = false;
    const qreal Asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&Set);
    QHighDpiScaling::setGlobalFactor((Set && Asked > 0 ? Asked : 1) / Lowest);
    std::fprintf(stderr, "Quorvel Zaradu: Qt cannot draw the windows at %g device pixels per pixel; they are drawn at "
                         "1.\n", Lowest);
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
    PassBySilentCompositor();
    PassBySilentSessionBus();
    const QtMessageHandler Previous = qInstallMessageHandler(HoldMessage);
    auto Made = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(Previous);
    for (const THeldMessage& Message : std::exchange(HeldMessages, {})) {
        if (Previous)
            Previous(Message.Type, QMessageLogContext(), Message.Text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(Message.Text));
    }
    KeepScaleAtOneOrMore();
    return Made;
}
