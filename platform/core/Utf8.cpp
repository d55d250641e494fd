/*
 * Counts and cuts UTF-8 text by characters, all of it resting on CharacterLength, which judges a
 * sequence by its lead and continuation bytes. The views returned point into the caller's text,
 * which must outlive them.
 */
#include "platform/core/Utf8.h"

namespace {

bool IsContinuation(unsigned char Byte)
{
    return (Byte & 0xC0) == 0x80;
}

// The length in bytes of the character that starts at Text[Pos].
std::size_t CharacterLength(std::string_view Text, std::size_t Pos)
{
    const auto Lead = static_cast<unsigned char>(Text[Pos]);
    const std::size_t Length = Lead < 0x80 ? 1 : (Lead & 0xE0) == 0xC0 ? 2 : (Lead & 0xF0) == 0xE0 ? 3
                                             : (Lead & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end of the text counts byte by byte. The result is never 0, so the
    // loops below always advance.
    if (Length > Text.size() - Pos)
        return 1;
    for (std::size_t I = 1; I < Length; ++I)
        if (!IsContinuation(static_cast<unsigned char>(Text[Pos + I])))
            return 1;
    return Length;
}

} // namespace

std::size_t CharacterCount(std::string_view Text)
{
    std::size_t Count = 0;
    for (std::size_t Pos = 0; Pos < Text.size(); Pos += CharacterLength(Text, Pos))
        ++Count;
    return Count;
}

std::string_view FirstCharacters(std::string_view Text, std::size_t Count)
{
    std::size_t Pos = 0;
    for (; Count > 0 && Pos < Text.size(); --Count)
        Pos += CharacterLength(Text, Pos);
    return Text.substr(0, Pos);
}

std::string_view CharacterAt(std::string_view Text, std::size_t Index)
{
    // With Index past the end, Start equals Text.size(), for which substr still gives an empty
    // view.
    const std::size_t Start = FirstCharacters(Text, Index).size();
    return FirstCharacters(Text.substr(Start), 1);
}
