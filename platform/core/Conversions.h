#pragma once

#include <cstdint>
#include <string>

// Text to a 32-bit integer: leading blanks, then a signed decimal number or a
// "$", "x", "X", "0x" or "0X" prefixed hexadecimal one using all 32 bits, and
// nothing after. Anything else raises EConvertError.
[[nodiscard]] std::int32_t StrToInt(const std::string& S);

// Plain decimal, "-" for negative values, no padding.
[[nodiscard]] std::string IntToStr(std::int32_t Value);
