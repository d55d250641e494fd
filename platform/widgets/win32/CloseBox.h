#pragma once

#include "platform/widgets/win32/WindowProcedure.h"

// The close box of a form's title bar. A click on it, or a screen reader's
// press, closes the form.
[[nodiscard]] HWND MakeCloseBox(HWND Form);
// Its window class's name, by which tests find it.
extern const wchar_t CloseBoxClassName[];
