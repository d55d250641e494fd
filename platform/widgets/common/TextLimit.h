#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What a single-line field with a length limit lets the user insert, the way
// the classic edit control does it. Texts are UTF-8; lengths count whole
// characters.
//
// Inserted is what the user typed, pasted or dropped over the selection;
// Kept is how many characters of the field stay beside it. Only the first
// line of Inserted goes in, cut to what still fits under MaxLength (0: no
// limit). An insertion of which nothing fits is refused whole (nullopt);
// deleting, an empty insertion, is always allowed, however long the rest.
[[nodiscard]] std::optional<std::string> FitInsertion(std::string_view Inserted, std::size_t Kept,
                                                      std::size_t MaxLength);

// The most characters that a room of Width by Height pixels can show in
// lines LineHeight high, at two pixels or more each: a longer text cannot
// fit, and need not be laid out to know it.
[[nodiscard]] std::size_t MostCharactersIn(int Width, int Height, int LineHeight);

// Text as it is when Fits takes it; else shortened in the middle to the most
// that Fits takes: its beginning and its end (for a path, the file's name),
// whole characters, with "…" between them. Fits must take a shorter text
// wherever it takes a longer one.
[[nodiscard]] std::string ShortenedToFit(std::string_view Text, const std::function<bool(const std::string&)>& Fits);
