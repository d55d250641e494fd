#pragma once

#include "platform/widgets/Types.h"
#include "platform/widgets/common/DpiScale.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/WindowProcedure.h"

#include <memory>
#include <string>

#include <windows.h>

class TForm;

// ---- Dots per inch ---------------------------------------------------------------
// The program is aware of each monitor's dots per inch: every size of the
// layout is scaled by the program. The calls that tell a window's dots per
// inch came with Windows 10; they are looked up, not imported, so that the
// program still starts on older Windows, where the system's serves.
[[nodiscard]] TDpiScale SystemScale();
[[nodiscard]] TDpiScale MonitorScale(HWND Window);
// The scale that Window's form lays out at, or the system's.
[[nodiscard]] TDpiScale FormScale(HWND Window);

// Where a control's window sits in its form, in the layout's pixels, and
// its font, both kept in its record (below). Each moves the window and sets
// its font at its form's scale.
void PlaceChild(HWND Child, const TRect& InForm);
void SetChildFont(HWND Child, const TFont& Font);
// Places every child of Form again, each as its record decides, after the
// form's scale changed.
void RescaleChildren(HWND Form);
// How one of our windows maps the layout's pixels to its own.
[[nodiscard]] TLayout LayoutOf(HWND Window);

// A child window for a control of Owner, at the client area's corner until
// placed, in the control's font, keeping Record.
[[nodiscard]] HWND CreateChild(const TForm& Owner, const wchar_t* Class, DWORD Style, const std::string& Text,
                               std::unique_ptr<TWindowRecord> Record, const TFont& Font);
