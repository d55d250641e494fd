#pragma once

#include "platform/widgets/Types.h"

#include <QFont>

// A font by the name the windows ask for, at a pixel height, with close sans
// faces behind it for desktops that lack it.
[[nodiscard]] QFont DesktopFont(const QString& Family, int PixelSize, bool Bold = false);
// Font for a window of Ratio device pixels per pixel: the font it draws
// with differs with the ratio where the font exists only as bitmaps.
[[nodiscard]] QFont DesktopFont(const TFont& Font, qreal Ratio);

// Makes the classic faces that the windows ask for (Tahoma, MS Sans Serif)
// known to Qt from Wine's free versions of them, where those are installed.
void RegisterClassicFonts();

// A line of text as the classic desktop lays it out: the font's Windows
// ascent and descent, each rounded to pixels, make the baseline's depth in
// the line and the line's height. Qt's own figures, from other tables of the
// same font, put the text higher and the lines closer. Falls back to Qt's
// figures for fonts without those.
struct TTextCell {
    int Ascent = 0;
    int Height = 0;
};
[[nodiscard]] TTextCell TextCell(const QFont& Font);
[[nodiscard]] inline int TextCellHeight(const QFont& Font)
{
    return TextCell(Font).Height;
}
