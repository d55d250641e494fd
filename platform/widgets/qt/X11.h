#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <vector>

#include <xcb/xcb.h>

// Small helpers over X11's own protocol library, for what Qt does not offer:
// the window manager's move, and a window's frame as the manager has it now.

// The X11 connection, where the program runs on X11; null elsewhere.
[[nodiscard]] xcb_connection_t* X11Connection();

[[nodiscard]] xcb_atom_t Atom(xcb_connection_t* Connection, const char* Name);

// The first Count 32-bit values of a window's property of type Type; fewer,
// or none, where the property is shorter or missing, or the window is gone.
[[nodiscard]] std::vector<std::uint32_t> Property32(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Name,
                                                    xcb_atom_t Type, std::uint32_t Count = 1);

// Whether a window manager runs now. A manager that has died leaves its list
// of what it supports on the root window; the window it named as its own
// (_NET_SUPPORTING_WM_CHECK) goes with it, and a live one names itself there
// too.
[[nodiscard]] bool ManagerRuns(xcb_connection_t* Connection, xcb_window_t Root);

// The screen's root window.
[[nodiscard]] xcb_window_t RootWindow(xcb_connection_t* Connection);

// Keeps from Qt the client messages it does not act on. Qt answers each with
// a warning that names the message's type, asked of the X server, waiting
// for the answer: a flood of them from another client would hold the program
// up for seconds and pile up its events in memory. Installed on the
// application while the program runs on X11.
class TUnhandledClientMessages : public QAbstractNativeEventFilter {
public:
    explicit TUnhandledClientMessages(xcb_connection_t* Connection);
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    std::vector<xcb_atom_t> FTypes;     // the message types Qt acts on
    std::vector<xcb_atom_t> FProtocols; // the window manager's protocols Qt acts on
};
