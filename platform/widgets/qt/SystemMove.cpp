#include "platform/widgets/qt/SystemMove.h"

#include "platform/widgets/qt/X11.h"

#include <QPoint>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

namespace {

// _NET_WM_MOVERESIZE's directions for a move by the pointer and by the keys.
constexpr std::uint32_t NetWmMoveResizeMove = 8;
constexpr std::uint32_t NetWmMoveResizeMoveKeyboard = 10;
// The source of the request: a normal application.
constexpr std::uint32_t NetWmSourceApplication = 1;

// Whether a window manager runs now and says it moves windows on request.
bool ManagerMoves(xcb_connection_t* Connection, xcb_window_t Root, xcb_atom_t MoveResize)
{
    if (!ManagerRuns(Connection, Root))
        return false;
    const xcb_atom_t Supported = Atom(Connection, "_NET_SUPPORTED");
    const std::vector<std::uint32_t> Atoms = Property32(Connection, Root, Supported, XCB_ATOM_ATOM, 1024);
    return std::find(Atoms.begin(), Atoms.end(), MoveResize) != Atoms.end();
}

// The button's release goes to the window manager, which holds the pointer
// until the move ends, so Qt would go on believing the button down: no hover,
// no hint and no enter or leave until the next click. A release sent to our
// own window (an empty mask sends it to the window's own client) tells Qt
// the press is over, as a release at the grab point would have.
void ReleaseButtonHere(xcb_connection_t* Connection, QWindow& Window, xcb_window_t Root, const QPoint& RootPointer)
{
    const QPoint Local = Window.mapFromGlobal(RootPointer / Window.devicePixelRatio()) * Window.devicePixelRatio();
    xcb_button_release_event_t Release{};
    Release.response_type = XCB_BUTTON_RELEASE;
    Release.detail = XCB_BUTTON_INDEX_1;
    Release.time = XCB_CURRENT_TIME;
    Release.root = Root;
    Release.event = static_cast<xcb_window_t>(Window.winId());
    Release.root_x = static_cast<std::int16_t>(RootPointer.x());
    Release.root_y = static_cast<std::int16_t>(RootPointer.y());
    Release.event_x = static_cast<std::int16_t>(Local.x());
    Release.event_y = static_cast<std::int16_t>(Local.y());
    Release.state = XCB_BUTTON_MASK_1;
    Release.same_screen = 1;
    xcb_send_event(Connection, 0, Release.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&Release));
}

// Where the pointer is, in the root window's pixels. Asked of the server
// rather than worked back from the layout's pixels, which at a scale above
// one may lie a pixel off: the window would jump by that much as the move
// begins.
std::optional<QPoint> RootPointer(xcb_connection_t* Connection, xcb_window_t Root)
{
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> Reply(
        xcb_query_pointer_reply(Connection, xcb_query_pointer(Connection, Root), nullptr), &std::free);
    if (!Reply || !Reply->same_screen)
        return std::nullopt;
    return QPoint(Reply->root_x, Reply->root_y);
}

// The root window and the move message, where the window manager takes that message.
struct TManagerMove {
    xcb_window_t Root;
    xcb_atom_t MoveResize;
};
std::optional<TManagerMove> ManagerMove(xcb_connection_t* Connection)
{
    const xcb_window_t Root = RootWindow(Connection);
    const xcb_atom_t MoveResize = Atom(Connection, "_NET_WM_MOVERESIZE");
    if (Root == XCB_WINDOW_NONE || MoveResize == XCB_ATOM_NONE || !ManagerMoves(Connection, Root, MoveResize))
        return std::nullopt;
    return TManagerMove{Root, MoveResize};
}

bool StartX11Move(xcb_connection_t* Connection, QWindow& Window, TMoveBy By)
{
    const std::optional<TManagerMove> Move = ManagerMove(Connection);
    if (!Move)
        return false;
    const xcb_window_t Root = Move->Root;
    const xcb_atom_t MoveResize = Move->MoveResize;
    const std::optional<QPoint> Pointer = RootPointer(Connection, Root);
    if (!Pointer)
        return false;
    const QPoint Native = *Pointer;
    // The pointer is the window manager's now, not ours.
    xcb_ungrab_pointer(Connection, XCB_CURRENT_TIME);
    xcb_client_message_event_t Message{};
    Message.response_type = XCB_CLIENT_MESSAGE;
    Message.format = 32;
    Message.window = static_cast<xcb_window_t>(Window.winId());
    Message.type = MoveResize;
    Message.data.data32[0] = static_cast<std::uint32_t>(Native.x());
    Message.data.data32[1] = static_cast<std::uint32_t>(Native.y());
    Message.data.data32[2] = By == TMoveBy::Keyboard ? NetWmMoveResizeMoveKeyboard : NetWmMoveResizeMove;
    Message.data.data32[3] = XCB_BUTTON_INDEX_1;
    Message.data.data32[4] = NetWmSourceApplication;
    xcb_send_event(Connection, 0, Root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&Message));
    if (By == TMoveBy::Pointer)
        ReleaseButtonHere(Connection, Window, Root, Native);
    xcb_flush(Connection);
    return true;
}

} // namespace

bool StartSystemMove(QWindow& Window, TMoveBy By)
{
    if (xcb_connection_t* Connection = X11Connection())
        return StartX11Move(Connection, Window, By);
    // Elsewhere the system's move follows a pressed pointer button only: a
    // Wayland compositor takes a move from a menu entry as nothing at all.
    return By == TMoveBy::Pointer && Window.startSystemMove();
}

bool SystemMovesByKeyboard()
{
    xcb_connection_t* Connection = X11Connection();
    return Connection && ManagerMove(Connection);
}
