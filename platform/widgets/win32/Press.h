#pragma once

#include "platform/widgets/common/PressRule.h"
#include "platform/widgets/win32/WindowProcedure.h"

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

// What a clickable control that lights under the pointer (the flat button,
// the link) does with the pointer's, the keys', the focus's and the
// enabling's messages: its hover followed, the press rule fed, and the
// window redrawn as any of them changes its face. Fire runs its action.
// None for any other message.
TAnswer AnswerClickable(HWND Window, bool& UnderPointer, TPressRule& Rule, UINT Message, WPARAM WParam,
                        LPARAM LParam, const std::function<void()>& Fire);
