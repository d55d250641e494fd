/*
 * Tests two pairs of conversions between UTF-8 and UTF-16: PathToUtf8 with PathToUtf16, which must
 * lose nothing, and Utf8 with Utf16, whose result is for display and puts U+FFFD where a unit or
 * byte can't be read. The three tests split the input by kind: well formed, where both pairs
 * agree; unpaired surrogates, which only the path pair keeps; and malformed bytes, for which
 * PathToUtf16 gives no value at all. Each test walks a table of TCase rows.
 */
#include "platform/core/Utf16.h"

#include <gtest/gtest.h>

namespace {

// Takes the units as numbers, one wchar_t each, so a text can hold a NUL or half a surrogate pair.
std::wstring Units(std::initializer_list<unsigned> List)
{
    std::wstring Text;
    for (unsigned Unit : List)
        Text += static_cast<wchar_t>(Unit);
    return Text;
}

struct TCase {
    const char* Name;
    std::string Utf8;
    std::wstring Utf16;
};

// Both policies agree on every well-formed text.
TEST(Utf16, WellFormedTextConvertsTheSameWayUnderBothPolicies)
{
    // Rows sit at the edges of each sequence length. For a pair, U+1F600 less 0x10000 is 0xF600:
    // its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
    const TCase Cases[] = {
        {"empty", "", L""},
        {"ASCII with a NUL", std::string("a\0b", 3), Units({'a', 0, 'b'})},
        {"two bytes", "Z\xC3\xBCrich", Units({'Z', 0xFC, 'r', 'i', 'c', 'h'})},
        {"two bytes, the last of them", "\xDF\xBF", Units({0x07FF})},
        {"three bytes, the first of them", "\xE0\xA0\x80", Units({0x0800})},
        {"three bytes, the last before the surrogates", "\xED\x9F\xBF", Units({0xD7FF})},
        {"three bytes, the first after them", "\xEE\x80\x80", Units({0xE000})},
        {"four bytes: a pair", "\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
        {"the first character beyond the basic plane", "\xF0\x90\x80\x80", Units({0xD800, 0xDC00})},
        {"the last character", "\xF4\x8F\xBF\xBF", Units({0xDBFF, 0xDFFF})},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(PathToUtf16(Case.Utf8), Case.Utf16);
        EXPECT_EQ(Utf16(Case.Utf8), Case.Utf16);
        EXPECT_EQ(PathToUtf8(Case.Utf16), Case.Utf8);
        EXPECT_EQ(Utf8(Case.Utf16), Case.Utf8);
    }
}

// A name Windows allows with an unpaired surrogate survives the way from the
// file dialog to the file call; shown on screen, the unit is U+FFFD.
TEST(Utf16, UnpairedSurrogatesSurviveAsPathsAndShowAsReplacement)
{
    // A lone surrogate is written as a three-byte sequence: ED A0 80 carries the bits of 0xD800.
    // The literal is split before "b", which would otherwise be read as another hex digit of the
    // escape.
    const TCase Cases[] = {
        {"a high one alone", "a\xED\xA0\x80" "b", Units({'a', 0xD800, 'b'})},
        {"a low one alone", "\xED\xBF\xBF", Units({0xDFFF})},
        {"a low one before a high one", "\xED\xB0\x80\xED\xA0\x80", Units({0xDC00, 0xD800})},
        {"a high one at the end", "x\xED\xAF\xBF", Units({'x', 0xDBFF})},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(PathToUtf8(Case.Utf16), Case.Utf8);
        EXPECT_EQ(PathToUtf16(Case.Utf8), Case.Utf16);
        // Replacing unit by unit is right only while no row holds a high surrogate directly
        // followed by a low one, as that would be a whole character.
        std::wstring Shown = Case.Utf16;
        for (wchar_t& Unit : Shown)
            if (Unit >= 0xD800 && Unit <= 0xDFFF)
                Unit = 0xFFFD;
        EXPECT_EQ(Utf16(Case.Utf8), Shown);
        EXPECT_EQ(Utf16(Utf8(Case.Utf16)), Shown);
    }
}

// A path that is no valid UTF-8 names no file; shown, each bad byte is U+FFFD.
TEST(Utf16, MalformedUtf8IsNoPathAndShowsAsReplacement)
{
    // ED A0 BD ED B8 80 spells the pair D83D DE00, whose proper form is F0 9F 98 80. Accepting
    // both would give one name two spellings. Shown, it becomes one U+FFFD for each three-byte
    // surrogate, so two and not six.
    const TCase Cases[] = {
        {"a lone continuation byte", "a\x80", Units({'a', 0xFFFD})},
        {"a cut sequence", "\xE2\x82", Units({0xFFFD, 0xFFFD})},
        {"an overlong slash", "\xC0\xAF", Units({0xFFFD, 0xFFFD})},
        {"an overlong \u00e9 in three bytes", "\xE0\x83\xA9", Units({0xFFFD, 0xFFFD, 0xFFFD})},
        {"past Unicode's end", "\xF4\x90\x80\x80", Units({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD})},
        {"a pair written as two surrogates", "\xED\xA0\xBD\xED\xB8\x80", Units({0xFFFD, 0xFFFD})},
        {"a lead byte no character has", "\xFF", Units({0xFFFD})},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // No value differs from an empty name: the empty text in the first test does convert.
        EXPECT_EQ(PathToUtf16(Case.Utf8), std::nullopt);
        EXPECT_EQ(Utf16(Case.Utf8), Case.Utf16);
    }
}

} // namespace
