/*
 * Converts between UTF-8 and UTF-16 one code point at a time, behind four entry points that differ
 * in direction and policy. Towards UTF-16, ToUtf16 steps through the bytes with DecodeUtf8 and
 * appends each result as one or two units; towards UTF-8, ToUtf8 joins surrogate pairs and lets
 * AppendUtf8 write each code. The policy settles what becomes of malformed bytes and lone
 * surrogates: refused or carried over for paths, replaced for shown text.
 */
#include "platform/core/Utf16.h"

namespace {

enum class TPolicy { Strict, Lenient };

constexpr char32_t Replacement = 0xFFFD;

bool IsSurrogate(char32_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDFFF;
}

bool IsHighSurrogate(char32_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t Unit)
{
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// Surrogates are written like any other code of three bytes, 0xD800 as ED A0 80; ToUtf8 relies on
// this for strict paths.
void AppendUtf8(std::string& Out, char32_t Code)
{
    const auto Byte = [&](char32_t Value) { Out += static_cast<char>(static_cast<unsigned char>(Value)); };
    if (Code < 0x80) {
        Byte(Code);
    } else if (Code < 0x800) {
        Byte(0xC0 | Code >> 6);
        Byte(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Byte(0xE0 | Code >> 12);
        Byte(0x80 | (Code >> 6 & 0x3F));
        Byte(0x80 | (Code & 0x3F));
    } else {
        Byte(0xF0 | Code >> 18);
        Byte(0x80 | (Code >> 12 & 0x3F));
        Byte(0x80 | (Code >> 6 & 0x3F));
        Byte(0x80 | (Code & 0x3F));
    }
}

void AppendUtf16(std::wstring& Out, char32_t Code)
{
    if (Code < 0x10000) {
        Out += static_cast<wchar_t>(Code);
    } else {
        // For 0x1F600 this leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
        // 0x200, give 0xDE00.
        Code -= 0x10000;
        Out += static_cast<wchar_t>(0xD800 + (Code >> 10));
        Out += static_cast<wchar_t>(0xDC00 + (Code & 0x3FF));
    }
}

// The character that starts at Text[Pos], and its length in bytes; a length
// of 0 when no well-formed sequence starts there. Surrogates are decoded as
// they stand: the caller decides what they mean.
struct TDecoded {
    char32_t Code;
    std::size_t Length;
};

// Pos must be below Text.size(): the lead byte is read before the length is checked.
TDecoded DecodeUtf8(std::string_view Text, std::size_t Pos)
{
    const auto At = [&](std::size_t I) { return static_cast<unsigned char>(Text[Pos + I]); };
    const unsigned char Lead = At(0);
    if (Lead < 0x80)
        return {Lead, 1};
    std::size_t Length = 0;
    // Least is the smallest code that needs the length chosen, so C0 80, which decodes to 0, falls
    // below 0x80 and is refused.
    char32_t Code = 0, Least = 0;
    if ((Lead & 0xE0) == 0xC0) {
        Length = 2, Code = Lead & 0x1F, Least = 0x80;
    } else if ((Lead & 0xF0) == 0xE0) {
        Length = 3, Code = Lead & 0x0F, Least = 0x800;
    } else if ((Lead & 0xF8) == 0xF0) {
        Length = 4, Code = Lead & 0x07, Least = 0x10000;
    } else {
        return {0, 0};
    }
    if (Length > Text.size() - Pos)
        return {0, 0};
    for (std::size_t I = 1; I < Length; ++I) {
        if ((At(I) & 0xC0) != 0x80)
            return {0, 0};
        Code = Code << 6 | (At(I) & 0x3F);
    }
    // Overlong forms and values past Unicode's end are no characters.
    if (Code < Least || Code > 0x10FFFF)
        return {0, 0};
    return {Code, Length};
}

std::optional<std::wstring> ToUtf16(std::string_view Text, TPolicy Policy)
{
    std::wstring Out;
    // Enough for any input, since one to three bytes give at most one unit and four give two.
    Out.reserve(Text.size());
    bool AfterHighSurrogate = false;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const TDecoded Decoded = DecodeUtf8(Text, Pos);
        if (Decoded.Length == 0) {
            if (Policy == TPolicy::Strict)
                return std::nullopt;
            AppendUtf16(Out, Replacement);
            AfterHighSurrogate = false;
            // Skipping a single byte lets a good character right behind a broken one be found; E2
            // 82 at the end of the text becomes two replacements.
            ++Pos;
            continue;
        }
        if (IsSurrogate(Decoded.Code)) {
            // An encoded surrogate stands for a unpaired unit of a path; two
            // that pair up would be a character written the wrong way.
            const bool Pairs = AfterHighSurrogate && IsLowSurrogate(Decoded.Code);
            // ED A0 BD ED B8 80 would pair up as D83D DE00, which ToUtf8 writes back as F0 9F 98
            // 80, a different path; hence strict refuses it.
            if (Policy == TPolicy::Lenient || Pairs) {
                if (Policy == TPolicy::Strict)
                    return std::nullopt;
                AppendUtf16(Out, Replacement);
                AfterHighSurrogate = false;
            } else {
                Out += static_cast<wchar_t>(Decoded.Code);
                AfterHighSurrogate = IsHighSurrogate(Decoded.Code);
            }
        } else {
            AppendUtf16(Out, Decoded.Code);
            AfterHighSurrogate = false;
        }
        Pos += Decoded.Length;
    }
    return Out;
}

std::string ToUtf8(std::wstring_view Text, TPolicy Policy)
{
    std::string Out;
    Out.reserve(Text.size());
    for (std::size_t Pos = 0; Pos < Text.size(); ++Pos) {
        const auto Unit = static_cast<char32_t>(Text[Pos]) & 0xFFFF;
        if (IsHighSurrogate(Unit) && Pos + 1 < Text.size() &&
            IsLowSurrogate(static_cast<char32_t>(Text[Pos + 1]) & 0xFFFF)) {
            // Moving Pos here consumes the low half as well. D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200, which is 0x1F600.
            const auto Low = static_cast<char32_t>(Text[++Pos]) & 0xFFFF;
            AppendUtf8(Out, 0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00));
        } else if (IsSurrogate(Unit) && Policy == TPolicy::Lenient) {
            AppendUtf8(Out, Replacement);
        } else {
            // Under the strict policy a lone surrogate ends up here too, and PathToUtf16 restores
            // it from its three bytes.
            AppendUtf8(Out, Unit);
        }
    }
    return Out;
}

} // namespace

std::optional<std::wstring> PathToUtf16(std::string_view Path)
{
    return ToUtf16(Path, TPolicy::Strict);
}

std::string PathToUtf8(std::wstring_view Path)
{
    return ToUtf8(Path, TPolicy::Strict);
}

std::wstring Utf16(std::string_view Text)
{
    // The dereference needs no check: ToUtf16 returns nothing only under the strict policy.
    return *ToUtf16(Text, TPolicy::Lenient);
}

std::string Utf8(std::wstring_view Text)
{
    return ToUtf8(Text, TPolicy::Lenient);
}
