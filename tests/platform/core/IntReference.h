#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>

// A second, independent reading of the integer syntax for checking StrToInt:
// a regular expression decides the form, 64-bit arithmetic the range.
inline std::optional<std::int32_t> ReferenceStrToInt(const std::string& S)
{
    static const std::regex Decimal("^ *([+-]?)([0-9]+)$");
    static const std::regex Hexadecimal("^ *(\\$|0x|0X|x|X)([0-9a-fA-F]+)$");
    std::smatch Match;
    const bool IsHex = std::regex_match(S, Match, Hexadecimal);
    if (!IsHex && !std::regex_match(S, Match, Decimal))
        return std::nullopt;

    const std::string Digits = Match[2].str();
    std::int64_t Value = 0;
    for (char C : Digits) {
        const int Digit = C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10;
        Value = Value * (IsHex ? 16 : 10) + Digit;
        if (Value > (std::int64_t{1} << 40)) // far out of range already
            return std::nullopt;
    }
    if (IsHex)
        return Value <= 0xFFFFFFFF ? std::optional<std::int32_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(Value)))
                                   : std::nullopt;
    if (Match[1].str() == "-")
        Value = -Value;
    if (Value < INT32_MIN || Value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(Value);
}
