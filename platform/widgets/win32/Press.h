#pragma once

#include "platform/widgets/common/PressRule.h"

#include <functional>

#include <windows.h>

// Notes the pointer moving over a window (WM_MOUSEMOVE) and asks Windows for
// WM_MOUSELEAVE when it goes; true when it has just come over it.
bool PointerEntered(HWND Window, bool& UnderPointer);

// Feeds the shared press rule what a pointer, key or focus message means for
// a clickable control's window, and does what it answers; Fire runs the
// control's action. Other messages are none of the rule's.
void FeedPress(HWND Window, TPressRule& Rule, UINT Message, WPARAM WParam, LPARAM LParam,
               const std::function<void()>& Fire);
