#pragma once

#include <cstddef>
#include <string_view>

// Whole characters of a UTF-8 text. A byte that starts no valid sequence
// counts as a character of its own, so nothing is ever cut in half or lost.

// How many characters Text holds.
[[nodiscard]] std::size_t CharacterCount(std::string_view Text);

// The first Count characters of Text (all of it when it has fewer).
[[nodiscard]] std::string_view FirstCharacters(std::string_view Text, std::size_t Count);

// Character Index of Text, empty when Text has no such character.
[[nodiscard]] std::string_view CharacterAt(std::string_view Text, std::size_t Index);
