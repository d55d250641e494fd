#include "platform/widgets/qt/X11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return X11 ? X11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    const xcb_intern_atom_cookie_t Cookie =
        xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> Reply(
        xcb_intern_atom_reply(Connection, Cookie, nullptr), &std::free);
    return Reply ? Reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> Property32(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Name,
                                      xcb_atom_t Type, std::uint32_t Count)
{
    // A window that is gone answers with an error, taken here rather than
    // left for the toolkit's event loop to report.
    xcb_generic_error_t* Error = nullptr;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> Reply(
        xcb_get_property_reply(Connection, xcb_get_property(Connection, 0, Window, Name, Type, 0, Count), &Error),
        &std::free);
    std::free(Error);
    if (!Reply || Reply->format != 32)
        return {};
    const auto* Values = static_cast<const std::uint32_t*>(xcb_get_property_value(Reply.get()));
    return {Values, Values + xcb_get_property_value_length(Reply.get()) / 4};
}

bool ManagerRuns(xcb_connection_t* Connection, xcb_window_t Root)
{
    const xcb_atom_t Check = Atom(Connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> Manager = Property32(Connection, Root, Check, XCB_ATOM_WINDOW);
    return !Manager.empty() && Property32(Connection, Manager.front(), Check, XCB_ATOM_WINDOW) == Manager;
}

xcb_window_t RootWindow(xcb_connection_t* Connection)
{
    const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    return Screen ? Screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}
