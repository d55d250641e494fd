/*
 * Checks how LayOutText breaks a text into lines and where it places the underline of the access
 * key. The tests pass in measuring functions with simple made-up widths, so the expected positions
 * can be worked out by hand without a font. Monospace also checks the strings it is given, which
 * catches a layout that cuts a UTF-8 character while measuring, and the table test checks the
 * finished lines in the same way.
 */
#include "platform/widgets/common/TextLayout.h"

#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Outside the unnamed namespace, beside TUnderline, so that gtest finds it by argument-dependent
// lookup.
void PrintTo(const TUnderline& Underline, std::ostream* Out)
{
    *Out << "key at " << Underline.Left << " wide " << Underline.Width;
}

// The quotes make empty lines and stray blanks visible in a failure.
void PrintTo(const TTextLine& Line, std::ostream* Out)
{
    *Out << '"' << Line.Text << '"';
    if (Line.AccessKey) {
        *Out << ' ';
        PrintTo(*Line.AccessKey, Out);
    }
}

namespace {

// Whether Text is whole UTF-8 characters, none cut short.
bool WholeCharacters(const std::string& Text)
{
    for (std::size_t Pos = 0; Pos < Text.size();) {
        // Plain char may be signed, and a byte such as 0xC3 would then be negative and pass for
        // ASCII below.
        const auto Lead = static_cast<unsigned char>(Text[Pos]);
        // The lead byte tells the length: 0xE2, which begins the euro sign, gives 3. A
        // continuation byte would come out as 2 here, so the next check turns it away.
        const std::size_t Length = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : 2;
        if (Lead >= 0x80 && Lead < 0xC0)
            return false;
        // Must come before the loop, which reads up to Length - 1 bytes past Pos.
        if (Pos + Length > Text.size())
            return false;
        // Bytes after the lead have 10 as their top two bits.
        for (std::size_t I = 1; I < Length; ++I)
            if ((static_cast<unsigned char>(Text[Pos + I]) & 0xC0) != 0x80)
                return false;
        Pos += Length;
    }
    // An empty text passes, as measuring one is no fault.
    return true;
}

// Ten units a character, as a monospace face; measuring a cut character is
// a fault of its own.
int Monospace(const std::string& Text)
{
    // EXPECT and not ASSERT, which would need a function returning void; the width is still
    // returned after a failure.
    EXPECT_TRUE(WholeCharacters(Text)) << "measured a cut character";
    return 10 * static_cast<int>(CharacterCount(Text));
}

TTextFormat AtLineBreaks() { return {}; }
TTextFormat Wrapped()
{
    TTextFormat Format;
    Format.WordWrap = true;
    return Format;
}
// Sets WordWrap as well, to show that SingleLine wins over it: the table expects "ab cd ef", 80
// units wide, to stay on one line in a room of 20.
TTextFormat OneLine()
{
    TTextFormat Format;
    Format.SingleLine = true;
    Format.WordWrap = true;
    return Format;
}
// Takes its own copy of the format, so it can be put around the other helpers.
TTextFormat WithKey(TTextFormat Format)
{
    Format.Mnemonic = true;
    return Format;
}

TTextLine Plain(std::string Text) { return {std::move(Text), std::nullopt}; }
// Left and Width are in the units of the measuring function, not in characters or bytes.
TTextLine Keyed(std::string Text, int Left, int Width) { return {std::move(Text), TUnderline{Left, Width}}; }

TEST(TextLayout, LinesAsTheClassicDesktopBreaksThem)
{
    // Characters of two, three and four bytes, so that a count of bytes would give other widths
    // than a count of characters.
    const std::string AUmlaut = "\xC3\xA4", Euro = "\xE2\x82\xAC", Smiley = "\xF0\x9F\x98\x80";
    struct TCase {
        const char* Name;
        std::string Text;
        TTextFormat Format;
        // The room in Monospace's units: "aa bb" is five characters or 50 units, so it fits in 50
        // and breaks in 49.
        int Width;
        // For "Sa&ve" the key starts after "Sa", at 20, and its underline is 9 wide, one unit less
        // than the character.
        std::vector<TTextLine> Lines;
    };
    const std::vector<TCase> Table{
        {"line breaks, Windows' too, blank lines kept", "ab\ncd\r\n\nef", AtLineBreaks(), 100,
         {Plain("ab"), Plain("cd"), Plain(""), Plain("ef")}},
        {"no word wrap: a long line stays whole", "aa bb cc", AtLineBreaks(), 20, {Plain("aa bb cc")}},
        {"a line exactly as wide as its room fits", "aa bb cc dd", Wrapped(), 50, {Plain("aa bb"), Plain("cc dd")}},
        {"wraps after the last blank that fits", "aa bb cc dd", Wrapped(), 49,
         {Plain("aa"), Plain("bb"), Plain("cc"), Plain("dd")}},
        {"a word longer than the line stands whole, alone", "a verylongword b", Wrapped(), 50,
         {Plain("a"), Plain("verylongword"), Plain("b")}},
        {"an over-long first word too", "verylongword ab", Wrapped(), 30, {Plain("verylongword"), Plain("ab")}},
        {"a text of one over-long word", "verylongword", Wrapped(), 30, {Plain("verylongword")}},
        {"trailing blanks take no room", "aa bb   ", Wrapped(), 50, {Plain("aa bb")}},
        {"blanks at a break belong to neither line", "aa    bb", Wrapped(), 40, {Plain("aa"), Plain("bb")}},
        {"trailing blanks go without word wrap too", "ab  \r\ncd", AtLineBreaks(), 100, {Plain("ab"), Plain("cd")}},
        {"an indent stays with the first word", "  aa bb", Wrapped(), 40, {Plain("  aa"), Plain("bb")}},
        {"each paragraph wraps on its own", "aa bb\ncc dd ee", Wrapped(), 50,
         {Plain("aa bb"), Plain("cc dd"), Plain("ee")}},
        {"one line: line breaks become blanks, no wrap", "ab\ncd\r\nef", OneLine(), 20, {Plain("ab cd ef")}},
        {"characters are measured, not bytes", AUmlaut + AUmlaut + " " + Euro + Euro + " " + Smiley, Wrapped(), 50,
         {Plain(AUmlaut + AUmlaut + " " + Euro + Euro), Plain(Smiley)}},
        {"no mnemonic: & is shown", "&Save", OneLine(), 100, {Plain("&Save")}},
        {"the access key", "Sa&ve", WithKey(OneLine()), 100, {Keyed("Save", 20, 9)}},
        {"&& is a plain &, before the key", "Tom && &Jerry", WithKey(OneLine()), 200, {Keyed("Tom & Jerry", 60, 9)}},
        {"&& alone marks nothing", "a&&b", WithKey(OneLine()), 100, {Plain("a&b")}},
        {"the last mark is the key, as DrawText has it", "&a&b", WithKey(OneLine()), 100, {Keyed("ab", 10, 9)}},
        {"a mark at the end marks nothing", "ab&", WithKey(OneLine()), 100, {Plain("ab")}},
        {"the key on a wrapped line", "one t&wo", WithKey(Wrapped()), 30, {Plain("one"), Keyed("two", 10, 9)}},
        {"the key on a later paragraph", "ab\r\nc&d", WithKey(AtLineBreaks()), 100, {Plain("ab"), Keyed("cd", 10, 9)}},
        {"a mark before a line break marks nothing", "ab&\ncd", WithKey(AtLineBreaks()), 100,
         {Plain("ab"), Plain("cd")}},
        {"a key of several bytes is one whole character", "x&" + Euro + "y", WithKey(OneLine()), 100,
         {Keyed("x" + Euro + "y", 10, 9)}},
        {"an access key sets the wrap by what is shown", "a&b cd", WithKey(Wrapped()), 50, {Keyed("ab cd", 10, 9)}},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        const std::vector<TTextLine> Lines = LayOutText(Case.Text, Case.Format, Case.Width, Monospace);
        EXPECT_EQ(Lines, Case.Lines);
        // Checks the result itself, as Monospace sees only the strings that were measured.
        for (const TTextLine& Line : Lines)
            EXPECT_TRUE(WholeCharacters(Line.Text)) << Line.Text;
    }
}

// The underline sits under the key where the canvas draws it: measured in its
// line, so that a face whose pairs of letters kern moves it too.
TEST(TextLayout, AccessKeyIsMeasuredInItsPlace)
{
    // "Wa" kerns: two units closer together than alone. The underline stops
    // a unit short of "y".
    const TTextMeasure Kerned = [](const std::string& Text) {
        // Bytes serve as characters here because the text is plain ASCII.
        int Width = 10 * static_cast<int>(Text.size());
        // Written as Pos + 1 < size, because size() - 1 would wrap round to a huge number for an
        // empty text.
        for (std::size_t Pos = 0; Pos + 1 < Text.size(); ++Pos)
            Width -= Text.compare(Pos, 2, "Wa") == 0 ? 2 : 0;
        return Width;
    };
    const std::vector<TTextLine> Lines = LayOutText("W&ay", WithKey(OneLine()), 100, Kerned);
    // Stops the test here if the count is wrong, since the lines below index the first element.
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].Text, "Way");
    // "W" measures 10 and "Wa" 20 - 2 = 18, so the key spans 10 to 18 and its underline is 8 - 1 =
    // 7 wide. Measured alone, "a" would give 9.
    EXPECT_EQ(Lines[0].AccessKey, (TUnderline{10, 7}));
}

} // namespace
