#pragma once

#include <string>

#include <windows.h>

// A hint for a window, shown while the pointer rests on it, in place of the
// one it had; one hint window per form shows them all.
void SetWindowHint(HWND Window, const std::string& Text);
// Window's hint as set, or none.
[[nodiscard]] std::string WindowHint(HWND Window);
// Window's hint, none now, as it goes.
void RemoveWindowHint(HWND Window);
