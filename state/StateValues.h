#pragma once

#include "platform/core/Exceptions.h"

#include <string>

// The game's values as the user sees and types them: the lives count in
// decimal, and the coin count as its two digits side by side. Texts are UTF-8.
struct TStateTexts {
    std::string Lives;
    std::string Coins;

    bool operator==(const TStateTexts&) const = default;
};

// Reads the lives byte and both coin digits through one open, all three
// before any text is made, so a failed read gives no texts at all. Bytes above
// 9 in a digit show whole ("112" for 1 and 12); lives show "0" to "255".
[[nodiscard]] TStateTexts ReadStateTexts(const std::string& FileName);

// A one-character coins text means a leading zero: "7" is "07".
[[nodiscard]] std::string CoinsWithLeadingZero(const std::string& Coins);

// Converts the lives text and the coins text's first two characters (one
// digit each; characters after the second are ignored), then writes the
// lives, the tens digit and its mirror, the units digit and its mirror, as
// one change: all five bytes or none. A text that does not convert raises
// EConvertError before the file is opened. Returns the texts of what the file
// then holds, read back through the save's own open.
TStateTexts WriteStateTexts(const TStateTexts& Typed, const std::string& FileName);
