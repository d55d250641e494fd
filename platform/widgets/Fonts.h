#pragma once

#include <QFont>

// A font by the name the windows ask for, at a pixel height, with close sans
// faces behind it for desktops that lack it.
[[nodiscard]] QFont DesktopFont(const QString& Family, int PixelSize, bool Bold = false);
