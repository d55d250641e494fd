#pragma once

#include <functional>
#include <optional>
#include <string>

#include <windows.h>

#include <oleacc.h>

// What screen readers learn of one of our windows, in Active Accessibility's
// terms (MSAA), beyond what Windows finds by itself: its role, its name, its value, what its default action does and
// its states as they are when asked (nothing given, Windows' own answer
// stands). A screen reader may call the action, or ask the states, long
// after it asked for the object, when the window may be gone: both keep the
// window's handle and find the window's data through it, never a pointer to
// them, and the action runs only while the window is there.
struct TMsaaNow {
    LONG States = 0;
    std::wstring Action;
};

struct TMsaaFacts {
    LONG Role = 0;
    std::wstring Name;
    std::wstring Value;
    std::wstring Action;
    std::function<void()> DoAction;
    // What changes while a screen reader keeps the object: the focusable,
    // focused, pressed, checked and unavailable states (the others stay
    // Windows' own), and the default action's name ("Check" or "Uncheck");
    // none once the window is gone.
    std::function<std::optional<TMsaaNow>()> Now;
};

// Whether WM_GETOBJECT asks for the window's client (what these answer).
[[nodiscard]] bool AsksForClient(LPARAM LParam);
// The answer to WM_GETOBJECT for the window's client: Windows' standard
// accessible object for it, with the facts above in place of its own.
LRESULT AccessibleObject(HWND Window, WPARAM WParam, const TMsaaFacts& Facts);
