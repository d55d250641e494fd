/*
 * Talks to the X server over Qt's own connection: turns names into atoms, reads 32-bit window
 * properties, and sorts client messages before Qt sees them. X11Connection comes first, and a null
 * from it means that the other helpers have no connection to work on. ManagerRuns builds on Atom
 * and Property32. The filter asks for its two lists of atoms once, when constructed, and
 * afterwards only compares against them, so judging a message costs no round trip.
 */
#include "platform/widgets/qt/X11.h"

#include "platform/widgets/common/Guard.h"

#include <QByteArray>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* X11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return X11 ? X11->connection() : nullptr;
}

namespace {

// The atoms of Names, asked for all at once: one round trip.
std::vector<xcb_atom_t> Atoms(xcb_connection_t* Connection, std::initializer_list<const char*> Names)
{
    std::vector<xcb_intern_atom_cookie_t> Cookies;
    // Every request goes out before the first answer is awaited; sending and reading in one loop
    // would wait 18 times for the filter's 18 types. The 0 has the server create an atom that does
    // not exist yet.
    for (const char* Name : Names)
        Cookies.push_back(xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name));
    std::vector<xcb_atom_t> Made;
    for (const xcb_intern_atom_cookie_t Cookie : Cookies) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> Reply(
            xcb_intern_atom_reply(Connection, Cookie, nullptr), &std::free);
        // A failed answer keeps its place as XCB_ATOM_NONE, so the result matches Names in length
        // and order. Both uses of front() depend on that.
        Made.push_back(Reply ? Reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    }
    return Made;
}

} // namespace

xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name)
{
    return Atoms(Connection, {Name}).front();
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
    // A missing property comes back with format 0. One of another type comes back without its
    // value, so its length below is 0 and the result is empty too.
    if (!Reply || Reply->format != 32)
        return {};
    const auto* Values = static_cast<const std::uint32_t*>(xcb_get_property_value(Reply.get()));
    // The length is in bytes: 8 bytes make two values.
    return {Values, Values + xcb_get_property_value_length(Reply.get()) / 4};
}

bool ManagerRuns(xcb_connection_t* Connection, xcb_window_t Root)
{
    const xcb_atom_t Check = Atom(Connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> Manager = Property32(Connection, Root, Check, XCB_ATOM_WINDOW);
    // If the root names window 0x400007, that window must name 0x400007 as well. Where it is gone,
    // or its number now belongs to a window without the property, the second read is empty and
    // differs. The test for empty must come first, as front() needs an element.
    return !Manager.empty() && Property32(Connection, Manager.front(), Check, XCB_ATOM_WINDOW) == Manager;
}

xcb_window_t RootWindow(xcb_connection_t* Connection)
{
    const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    return Screen ? Screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}


namespace {

bool Among(const std::vector<xcb_atom_t>& Atoms, xcb_atom_t Atom)
{
    // A list may hold XCB_ATOM_NONE for an atom that could not be had; without the first test, a
    // message of type 0 would match it.
    return Atom != XCB_ATOM_NONE && std::find(Atoms.begin(), Atoms.end(), Atom) != Atoms.end();
}

} // namespace

// The types and protocols Qt 6.4's X11 support acts on, or passes by in
// silence; WM_PROTOCOLS first.
TUnhandledClientMessages::TUnhandledClientMessages(xcb_connection_t* Connection)
    : FTypes(Atoms(Connection, {"WM_PROTOCOLS", "XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus",
                                "XdndFinished", "_XEMBED", "_NET_ACTIVE_WINDOW", "MANAGER", "_NET_WM_STATE",
                                "WM_CHANGE_STATE", "_COMPIZ_DECOR_PENDING", "_COMPIZ_DECOR_REQUEST",
                                "_COMPIZ_DECOR_DELETE_PIXMAP", "_COMPIZ_TOOLKIT_ACTION", "_GTK_LOAD_ICONTHEMES",
                                "_QT_CLOSE_CONNECTION"}))
    , FProtocols(Atoms(Connection, {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "_NET_WM_SYNC_REQUEST",
                                    "_NET_WM_CONTEXT_HELP"}))
{
}

bool TUnhandledClientMessages::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*)
{
    return GuardEntry([&] {
        if (EventType != "xcb_generic_event_t")
            return false;
        const auto* Event = static_cast<const xcb_generic_event_t*>(Message);
        // The top bit marks an event sent by another client, so 0xA1 and 0x21 are both client
        // messages (33).
        if ((Event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        // Qt passes by messages of other formats in silence.
        const auto* Client = static_cast<const xcb_client_message_event_t*>(Message);
        if (Client->format != 32)
            return false;
        // True keeps the message from Qt. WM_PROTOCOLS carries the protocol proper in its first
        // value: with WM_DELETE_WINDOW there the message goes on to Qt, with an unknown atom it
        // stops here.
        if (Client->type == FTypes.front())
            return !Among(FProtocols, Client->data.data32[0]);
        return !Among(FTypes, Client->type);
    });
}
