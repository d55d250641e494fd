#pragma once

#include "platform/widgets/Types.h"
#include "platform/widgets/common/DpiScale.h"

#include <string>

#include <windows.h>

// A font by the name the windows ask for, its height in device pixels; GDI's
// font mapper falls back to the closest face the system has. Aliased fonts
// draw without smoothing. Kept for the life of the program.
[[nodiscard]] HFONT FontHandle(const TFont& Font, bool Aliased = false);
// The font that draws Font at Scale: its height scaled; a face that exists
// only as bitmaps (MS Sans Serif) has no scaled size, and gives way to the
// largest Tahoma whose text takes no more room than the bitmap face's would,
// scaled, so that every text still fits where it fitted.
[[nodiscard]] TFont DeviceFont(const TFont& Font, TDpiScale Scale);
// The height of a line of the font's text at Scale, its ascent plus descent,
// and the width of a text, both in the layout's pixels that cover them.
[[nodiscard]] int TextCellHeight(const TFont& Font, TDpiScale Scale = {});
[[nodiscard]] int TextWidth(const TFont& Font, const std::string& Text, TDpiScale Scale = {});
