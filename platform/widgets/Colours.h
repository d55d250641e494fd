#pragma once

#include "platform/widgets/Types.h"

// The colours and states that the program's windows and our controls' public
// interfaces speak of. How each is drawn is common/Look's affair.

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

// The states and colours of the flat controls. Lit: under the pointer, or
// holding the keyboard focus; the face then takes the focused colour.
enum class TFlatButtonState { Idle, Lit, Down, Disabled };

struct TFlatButtonColours {
    TColor Focused{255, 255, 255};
    TColor Down{217, 214, 197};
    TColor HighLight{255, 255, 255};
    TColor Shadow{0, 0, 0};
};

struct TFlatEditColours {
    TColor Flat = SystemColours::clBtnFace;
    TColor Focused{255, 255, 255};
    TColor Border{160, 150, 131};
};

enum class TWebLabelState { Normal, Hover, Pressed };
