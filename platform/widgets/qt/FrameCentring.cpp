#include "platform/widgets/qt/FrameCentring.h"

#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/X11.h"

#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A window's client area in the root window's pixels, and the frame the
// window manager has put around it (none where it has said nothing).
struct TFramed {
    TRect Client;
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool Known = false;

    [[nodiscard]] TRect Frame() const
    {
        return {Client.Left - Left, Client.Top - Top, Client.Width + Left + Right, Client.Height + Top + Bottom};
    }
};

// The root window's size: the screen, all monitors together.
std::optional<TSize> ScreenSize(xcb_connection_t* Connection, xcb_window_t Root)
{
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> Geometry(
        xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Root), nullptr), &std::free);
    if (!Geometry)
        return std::nullopt;
    return TSize{Geometry->width, Geometry->height};
}

// Any client may write a window's frame extents: the frame counts only
// where it would fit on the screen around the window.
std::optional<TFramed> Framed(xcb_connection_t* Connection, xcb_window_t Root, TSize Screen, xcb_atom_t FrameExtents,
                              xcb_window_t Window)
{
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> Geometry(
        xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Window), nullptr), &std::free);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> Origin(
        xcb_translate_coordinates_reply(Connection, xcb_translate_coordinates(Connection, Window, Root, 0, 0), nullptr),
        &std::free);
    if (!Geometry || !Origin)
        return std::nullopt;
    TFramed Made{{Origin->dst_x, Origin->dst_y, Geometry->width, Geometry->height}};
    // Left, right, top, bottom.
    const std::vector<std::uint32_t> Extents = Property32(Connection, Window, FrameExtents, XCB_ATOM_CARDINAL, 4);
    if (Extents.size() == 4) {
        Made.Known = true;
        const std::uint64_t Across = std::uint64_t{Extents[0]} + Extents[1] + Made.Client.Width;
        const std::uint64_t Down = std::uint64_t{Extents[2]} + Extents[3] + Made.Client.Height;
        if (Across <= static_cast<std::uint64_t>(Screen.Width) && Down <= static_cast<std::uint64_t>(Screen.Height)) {
            Made.Left = static_cast<int>(Extents[0]);
            Made.Right = static_cast<int>(Extents[1]);
            Made.Top = static_cast<int>(Extents[2]);
            Made.Bottom = static_cast<int>(Extents[3]);
        }
    }
    return Made;
}

} // namespace

TFrameCentring CentreByFrames(const QWindow& Window, const QWindow& Owner)
{
    xcb_connection_t* Connection = X11Connection();
    if (!Connection)
        return TFrameCentring::NoFrames;
    const xcb_window_t Root = RootWindow(Connection);
    if (Root == XCB_WINDOW_NONE || !ManagerRuns(Connection, Root))
        return TFrameCentring::NoFrames;
    const std::optional<TSize> Screen = ScreenSize(Connection, Root);
    if (!Screen)
        return TFrameCentring::NotYet;
    const xcb_atom_t FrameExtents = Atom(Connection, "_NET_FRAME_EXTENTS");
    const auto Id = static_cast<xcb_window_t>(Window.winId());
    const std::optional<TFramed> Box = Framed(Connection, Root, *Screen, FrameExtents, Id);
    const std::optional<TFramed> Below =
        Framed(Connection, Root, *Screen, FrameExtents, static_cast<xcb_window_t>(Owner.winId()));
    if (!Box || !Below || !Box->Known)
        return TFrameCentring::NotYet;
    const TRect Frame = Box->Frame();
    const TPoint Place = CentredOver(Below->Frame(), {Frame.Width, Frame.Height}, {0, 0, Screen->Width, Screen->Height});
    // The window asks for its place by its client area's corner: the
    // manager keeps that corner where it is asked (Qt gives such windows
    // static gravity) and puts the frame around it.
    const std::int32_t Corner[] = {Place.X + Box->Left, Place.Y + Box->Top};
    if (Corner[0] == Box->Client.Left && Corner[1] == Box->Client.Top)
        return TFrameCentring::Centred;
    xcb_configure_window(Connection, Id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, Corner);
    xcb_flush(Connection);
    return TFrameCentring::Moved;
}
