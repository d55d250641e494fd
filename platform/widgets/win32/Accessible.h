#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include <oleacc.h>

// What screen readers learn of one of our windows beyond what Windows finds
// by itself: its role, its name, its value, and what its default action does
// (nothing given, Windows' own answer stands). A screen reader may call the
// action long after it asked, when the window may be gone: the action keeps
// the window's handle and finds the window's data through it, never a
// pointer to them, and runs only while the window is there.
struct TAccessibleFacts {
    LONG Role = 0;
    std::wstring Name;
    std::wstring Value;
    std::wstring Action;
    std::function<void()> DoAction;
};

// Whether WM_GETOBJECT asks for the window's client (what these answer).
[[nodiscard]] bool AsksForClient(LPARAM LParam);
// The answer to WM_GETOBJECT for the window's client: Windows' standard
// accessible object for it, with the facts above in place of its own.
LRESULT AccessibleObject(HWND Window, WPARAM WParam, const TAccessibleFacts& Facts);
