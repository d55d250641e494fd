/*
 * Converts between text and 32-bit integers: a prefix settles base or sign, digits then gather in
 * a wider integer under a matching limit, and each refusal quotes the whole text.
 */
#include "platform/core/Conversions.h"

#include "platform/core/Exceptions.h"

namespace {

[[noreturn]] void RaiseNotAnInteger(const std::string& S)
{
    throw EConvertError("'" + S + "' is not a valid integer value");
}

// The value of an ASCII digit in the given base, or -1. Digits of other
// scripts never count, whatever the locale says.
int DigitValue(char C, int Base)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (Base == 16 && C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (Base == 16 && C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

bool StartsWith(const std::string& S, std::size_t Pos, const char* Prefix)
{
    // compare clips to what is left of S, so a text shorter than the prefix simply differs.
    return S.compare(Pos, std::char_traits<char>::length(Prefix), Prefix) == 0;
}

} // namespace

std::int32_t StrToInt(const std::string& S)
{
    std::size_t Pos = S.find_first_not_of(' ');
    // Empty and all-blank texts stop here, which keeps S[Pos] below in range.
    if (Pos == std::string::npos)
        RaiseNotAnInteger(S);

    int Base = 10;
    bool Negative = false;
    if (StartsWith(S, Pos, "0x") || StartsWith(S, Pos, "0X")) {
        Base = 16;
        Pos += 2;
    } else if (S[Pos] == '$' || S[Pos] == 'x' || S[Pos] == 'X') {
        Base = 16;
        Pos += 1;
    } else if (S[Pos] == '-' || S[Pos] == '+') {
        Negative = S[Pos] == '-';
        Pos += 1;
    }
    // A lone "$" or "-" would otherwise skip the loop and give 0.
    if (Pos == S.size())
        RaiseNotAnInteger(S);

    // Hexadecimal texts may fill all 32 bits ("$FFFFFFFF" is -1); decimal
    // ones must fit the signed range.
    const std::uint64_t Limit = Base == 16 ? 0xFFFFFFFFu : Negative ? 2147483648u : 2147483647u;
    std::uint64_t Magnitude = 0;
    for (; Pos < S.size(); ++Pos) {
        const int Digit = DigitValue(S[Pos], Base);
        if (Digit < 0)
            RaiseNotAnInteger(S);
        Magnitude = Magnitude * Base + Digit;
        // Checking after each digit keeps the 64-bit product from wrapping on long texts;
        // 2147483648 without a sign stops at its last digit.
        if (Magnitude > Limit)
            RaiseNotAnInteger(S);
    }

    if (Base == 16)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Magnitude));
    // Negated in 64 bits, since 2147483648 has no positive 32-bit form.
    const auto Signed = static_cast<std::int64_t>(Magnitude);
    return static_cast<std::int32_t>(Negative ? -Signed : Signed);
}

std::string IntToStr(std::int32_t Value)
{
    return std::to_string(Value);
}
