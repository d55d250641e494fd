#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include <oleacc.h>

// What screen readers learn of one of our windows beyond what Windows finds
// by itself: its role, its name, its value, and what its default action does
// (nothing given, Windows' own answer stands).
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
