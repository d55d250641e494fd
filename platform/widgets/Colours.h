#pragma once

#include "platform/widgets/Types.h"

// The classic desktop's colours, which the program's windows and our
// controls speak of. A control's own colours and states are in its header.

// The classic desktop's system colours, fixed so that the windows look the
// same on every desktop.
namespace SystemColours {
constexpr TColor clBtnFace{212, 208, 200};
constexpr TColor clBtnHighlight{255, 255, 255};
constexpr TColor clBtnShadow{128, 128, 128};
constexpr TColor cl3DDkShadow{64, 64, 64};
constexpr TColor clBtnText{0, 0, 0};
constexpr TColor clGrayText{128, 128, 128};
constexpr TColor clWindow{255, 255, 255};
constexpr TColor clWindowText{0, 0, 0};
constexpr TColor clActiveCaption{10, 36, 106};
constexpr TColor clGradientActiveCaption{166, 202, 240};
constexpr TColor clCaptionText{255, 255, 255};
constexpr TColor clInactiveCaption{128, 128, 128};
constexpr TColor clInactiveCaptionText{212, 208, 200};
constexpr TColor clHighlight{10, 36, 106};
constexpr TColor clHighlightText{255, 255, 255};
} // namespace SystemColours
