/*
 * Cuts UTF-8 text to a limit, by character count for an insertion or by the caller's own test for
 * a shortened text; FirstCharacters makes the cuts, so they fall between whole characters.
 */
#include "platform/widgets/common/TextLimit.h"

#include "platform/core/Utf8.h"

#include <algorithm>

std::optional<std::string> FitInsertion(std::string_view Inserted, std::size_t Kept, std::size_t MaxLength)
{
    const std::string_view Line = Inserted.substr(0, Inserted.find_first_of("\r\n"));
    if (MaxLength == 0 || Line.empty())
        return std::string(Line);
    if (Kept >= MaxLength)
        return std::nullopt;
    // Kept is below MaxLength here, so the unsigned difference cannot wrap: with 8 kept of 10,
    // "abcd" goes in as "ab".
    return std::string(FirstCharacters(Line, MaxLength - Kept));
}

std::size_t MostCharactersIn(int Width, int Height, int LineHeight)
{
    // Adding one to each quotient keeps the bound from falling short: 400 by 600 at 15 gives 201 *
    // 41 = 8241.
    return static_cast<std::size_t>(std::max(Width, 0) / 2 + 1) *
           static_cast<std::size_t>(std::max(Height, 0) / std::max(LineHeight, 1) + 1);
}

namespace {

// Text with all but Keep of its characters given up for "…": the first half
// of them and the last.
std::string MiddleElided(std::string_view Text, std::size_t Count, std::size_t Keep)
{
    const std::string_view Head = FirstCharacters(Text, Keep - Keep / 2);
    // Keep 5 of 10 characters: the head is the first 3, the tail what follows the first 8.
    const std::string_view Tail = Text.substr(FirstCharacters(Text, Count - Keep / 2).size());
    return std::string(Head) + "\u2026" + std::string(Tail);
}

} // namespace

std::string ShortenedToFit(std::string_view Text, const std::function<bool(const std::string&)>& Fits)
{
    if (Fits(std::string(Text)))
        return std::string(Text);
    // The most characters kept that still fit, halving the range each time.
    const std::size_t Count = CharacterCount(Text);
    std::size_t Fitting = 0;
    // The whole text has failed already, so High starts one below Count. If no length fits,
    // Fitting stays 0 and "…" alone is returned, untested.
    for (std::size_t Low = 1, High = Count - (Count > 0 ? 1 : 0); Low <= High && High > 0;) {
        const std::size_t Keep = Low + (High - Low) / 2;
        if (Fits(MiddleElided(Text, Count, Keep))) {
            Fitting = Keep;
            Low = Keep + 1;
        } else {
            High = Keep - 1;
        }
    }
    return MiddleElided(Text, Count, Fitting);
}
