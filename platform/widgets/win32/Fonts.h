#pragma once

#include "platform/widgets/Types.h"
#include "platform/widgets/common/DpiScale.h"

#include <string>

#include <windows.h>

// A font as a screen draws it: a face at a height in device pixels, and the
// average width of its characters (0: the face's own; less: narrower).
struct TDeviceFont {
    TFont Font;
    int Width = 0;
};

// A font by the name the windows ask for, its height in device pixels; GDI's
// font mapper falls back to the closest face the system has. Aliased fonts
// draw without smoothing. Kept for the life of the program.
[[nodiscard]] HFONT FontHandle(const TDeviceFont& Font, bool Aliased = false);
[[nodiscard]] inline HFONT FontHandle(const TFont& Font, bool Aliased = false)
{
    return FontHandle(TDeviceFont{Font}, Aliased);
}
// The font that draws Font at Scale: its height scaled. A face that exists
// only as bitmaps (MS Sans Serif) has no scaled size and gives way to Tahoma
// at the scaled height, made narrower where its text would otherwise take
// more room than the bitmap face's would, scaled: every text is as tall as
// the scale asks and still fits where it fitted.
[[nodiscard]] TDeviceFont DeviceFont(const TFont& Font, TDpiScale Scale);
// The height of a line of the font's text at Scale, its ascent plus descent,
// and the width of a text, both in the layout's pixels that cover them.
[[nodiscard]] int TextCellHeight(const TFont& Font, TDpiScale Scale = {});
[[nodiscard]] int TextWidth(const TFont& Font, const std::string& Text, TDpiScale Scale = {});
