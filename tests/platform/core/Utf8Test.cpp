// Whole characters of UTF-8 texts, well formed or not.
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case: a text and its characters, in order.
struct TCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Characters;
};

// A character here is a whole well-formed sequence or else a single byte, so no text is refused
// and no byte is lost. The cut sequence F0 9F 98 counts as three characters, not one.
TEST(Utf8, CharactersAreWholeAndABrokenSequenceIsOneByteACharacter)
{
    const std::vector<TCase> Table{
        {"empty", "", {}},
        {"ASCII", "42", {"4", "2"}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        {"a continuation byte alone", "\x80" "a", {"\x80", "a"}},
        {"a lead byte without its continuation", "\xC3" "a", {"\xC3", "a"}},
        {"a sequence cut off at the end", "1\xF0\x9F\x98", {"1", "\xF0", "\x9F", "\x98"}},
        {"lead bytes F8 to FF start nothing", "\xF8\x80\x80\x80\xFF", {"\xF8", "\x80", "\x80", "\x80", "\xFF"}},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(CharacterCount(Case.Text), Case.Characters.size());
        std::string Joined;
        // Joined grows by one expected character a round, so FirstCharacters is checked at each
        // length and not just at the full one.
        for (std::size_t I = 0; I < Case.Characters.size(); ++I) {
            EXPECT_EQ(CharacterAt(Case.Text, I), Case.Characters[I]) << "character " << I;
            Joined += Case.Characters[I];
            EXPECT_EQ(FirstCharacters(Case.Text, I + 1), Joined);
        }
        // An index equal to the count is allowed and gives an empty string.
        EXPECT_EQ(CharacterAt(Case.Text, Case.Characters.size()), "");
        // Asking for more characters than there are gives the whole text, here with three too
        // many.
        EXPECT_EQ(FirstCharacters(Case.Text, Case.Characters.size() + 3), Case.Text);
        EXPECT_EQ(FirstCharacters(Case.Text, 0), "");
    }
}

} // namespace
