#pragma once

#include "platform/widgets/Types.h"

#include <QFont>

// A font by the name the windows ask for, at a pixel height, with close sans
// faces behind it for desktops that lack it.
[[nodiscard]] QFont DesktopFont(const QString& Family, int PixelSize, bool Bold = false);
[[nodiscard]] QFont DesktopFont(const TFont& Font);

// Makes the classic faces that the windows ask for (Tahoma, MS Sans Serif)
// known to Qt from Wine's free versions of them, where those are installed.
void RegisterClassicFonts();

// The height of a line of text as the classic desktop measures it: the
// font's Windows ascent and descent, each rounded to pixels. Falls back to
// Qt's height for fonts without those figures.
[[nodiscard]] int TextCellHeight(const QFont& Font);
