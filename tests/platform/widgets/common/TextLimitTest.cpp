#include "platform/widgets/common/TextLimit.h"

#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(TextLimit, UserInsertionsFitTheLimitAsTheClassicEditControlDoes)
{
    const std::string Smiley = "\xF0\x9F\x98\x80";
    struct TCase {
        const char* Name;
        std::string Inserted;
        std::size_t Kept;
        std::size_t MaxLength;
        std::optional<std::string> Result;
    };
    const std::vector<TCase> Table{
        {"typed into an empty field", "1", 0, 2, "1"},
        {"typed beside one character", "2", 1, 2, "2"},
        {"a third character is refused", "3", 2, 2, std::nullopt},
        {"replacing a digit of a longer text is refused", "9", 2, 2, std::nullopt},
        {"deleting is always allowed", "", 5, 2, ""},
        {"a paste is cut to fit", "345", 1, 2, "3"},
        {"a paste keeps its first line", "1\n2", 0, 2, "1"},
        {"a Windows line break too", "7\r\n8", 0, 2, "7"},
        {"a paste that starts with a line break inserts nothing", "\n2", 1, 2, ""},
        {"characters are never cut in half", "1" + Smiley + "2", 0, 2, "1" + Smiley},
        {"a whole character fits one place", Smiley + Smiley, 1, 2, Smiley},
        {"no limit", "12345", 7, 0, "12345"},
        {"no limit still keeps one line", "12\n34", 0, 0, "12"},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FitInsertion(Case.Inserted, Case.Kept, Case.MaxLength), Case.Result);
    }
}

} // namespace

// A text too long for where it goes keeps its beginning and its end, in whole
// characters, with "…" between them; as much of it as fits.
TEST(TextLimit, ShortenedInTheMiddleToWhatFits)
{
    const std::string Smiley = "\xF0\x9F\x98\x80";
    const std::string Ellipsis = "\xE2\x80\xA6";
    struct TCase {
        const char* Name;
        std::string Text;
        std::size_t Room; // characters that fit
        std::string Shown;
    };
    const std::vector<TCase> Table{
        {"fits as it is", "/saves/game.st0", 15, "/saves/game.st0"},
        {"one too long", "/saves/game.st0", 14, "/saves/" + Ellipsis + "me.st0"},
        {"the beginning and the file's name", "Cannot open file /a/b/c/d/e/f/g/h/game.st0", 22,
         "Cannot open" + Ellipsis + "h/game.st0"},
        {"whole characters", "ab" + Smiley + Smiley + "cd" + Smiley + "ef", 6, "ab" + Smiley + Ellipsis + "ef"},
        {"room for nothing but the mark", "abc", 1, Ellipsis},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ShortenedToFit(Case.Text, [&](const std::string& Text) { return CharacterCount(Text) <= Case.Room; }),
                  Case.Shown);
    }
    // Measured by width, where the mark is narrower than the character it
    // stands for: giving up that one wide character is enough.
    const auto Width = [](const std::string& Text) {
        return CharacterCount(Text) + 2 * static_cast<std::size_t>(std::count(Text.begin(), Text.end(), 'W'));
    };
    EXPECT_EQ(ShortenedToFit("abWcd", [&](const std::string& Text) { return Width(Text) <= 6; }),
              "ab" + Ellipsis + "cd");
}

// The quick bound on what a room can show: at two pixels or more a character,
// a line of Width shows at most Width / 2 + 1 of them (a part character at
// the end), and Height holds at most Height / LineHeight + 1 lines. An empty
// or odd room still gives a bound, never a division by nothing.
TEST(TextLimit, MostCharactersARoomCanShow)
{
    struct TCase {
        int Width, Height, LineHeight;
        std::size_t Most;
    };
    const TCase Table[] = {
        {400, 39, 13, 201 * 4}, {401, 38, 13, 201 * 3}, {2, 13, 13, 2 * 2},
        {0, 0, 13, 1},          {-5, -5, 13, 1},         {10, 10, 0, 6 * 11},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(std::to_string(Case.Width) + "x" + std::to_string(Case.Height) + "/" + std::to_string(Case.LineHeight));
        EXPECT_EQ(MostCharactersIn(Case.Width, Case.Height, Case.LineHeight), Case.Most);
    }
}
