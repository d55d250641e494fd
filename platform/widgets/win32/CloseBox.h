#pragma once

#include "platform/widgets/win32/WindowProcedure.h"

// The form's close box: a window of our class WindowClasses::CloseBox, made
// by the form with this record. A click on it, or a screen reader's press,
// closes the form.
[[nodiscard]] TWindowRecord* NewCloseBoxRecord();
