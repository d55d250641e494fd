#pragma once

#include <QPalette>

// The classic desktop's colours in every role and group, for each of our
// windows: a dark desktop theme must not give the fields white text on their
// light face, nor the error box a dark face beside its classic OK button.
[[nodiscard]] QPalette ClassicPalette();
