#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text between UTF-8, as the program keeps it, and UTF-16, as Windows' wide
// calls take it, under one of two policies.
//
// Paths are strict and lossless: Windows' names are any sequence of 16-bit
// units, an unpaired surrogate included (legal on NTFS), so such a surrogate
// travels in UTF-8 as the three bytes it would take as a character (the
// "WTF-8" form), and comes back as the same unit. A UTF-8 path that is not
// valid in that form names no file: it converts to nothing.
//
// Text shown on screen is lenient: whatever cannot be converted, a malformed
// byte sequence or an unpaired surrogate, shows as U+FFFD.
//
// A wchar_t holds one UTF-16 unit, as on Windows (elsewhere it is wider, and
// the units are kept in it all the same).

[[nodiscard]] std::optional<std::wstring> PathToUtf16(std::string_view Path);
[[nodiscard]] std::string PathToUtf8(std::wstring_view Path);

[[nodiscard]] std::wstring Utf16(std::string_view Text);
[[nodiscard]] std::string Utf8(std::wstring_view Text);
