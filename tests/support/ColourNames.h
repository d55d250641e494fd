#pragma once

#include "platform/widgets/Types.h"

#include <string>

// The colours the look's tests meet most: the classic face, the flat
// controls' frame, focus and pressed colours, and white.
inline constexpr TColor Face{212, 208, 200};
inline constexpr TColor Frame{160, 150, 131};
inline constexpr TColor Focused{143, 183, 207};
inline constexpr TColor Pressed{217, 214, 197};
inline constexpr TColor White{255, 255, 255};

// A colour as "red,green,blue", so that a failed comparison says which it was.
inline std::string Name(TColor Colour)
{
    return std::to_string(Colour.Red) + "," + std::to_string(Colour.Green) + "," + std::to_string(Colour.Blue);
}
