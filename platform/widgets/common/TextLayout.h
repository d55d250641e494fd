#pragma once

#include "platform/widgets/common/Canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the access key's underline goes: from the left end of its line, under
// the key's character, in the units of the measure that laid it out.
struct TUnderline {
    int Left = 0;
    int Width = 0;

    bool operator==(const TUnderline&) const = default;
};

// One line of a laid-out text, to be drawn as it is: no line breaks, no "&"
// marks and no trailing blanks left in it.
struct TTextLine {
    std::string Text;
    std::optional<TUnderline> AccessKey;

    bool operator==(const TTextLine&) const = default;
};

// The width of a UTF-8 string as the canvas draws it, in the units of the
// room's width (each canvas its own: layout or device pixels).
using TTextMeasure = std::function<int(const std::string&)>;

// The lines Text takes in a room Width wide, the same on every window system,
// as the classic desktop breaks them:
// - at the text's line breaks ("\r\n" and "\n"); a single line turns them
//   into blanks instead;
// - with word wrap, also after the last blank that lets the line fit; a word
//   longer than the line stands whole on a line of its own, never cut;
// - blanks that end a line take no room;
// - with Mnemonic, "&" marks the next character as the access key (the last
//   mark, where there are several) and "&&" stands for a plain "&".
// Blanks and line breaks are ASCII, so no line is cut inside a UTF-8
// character; the access key is a whole one.
[[nodiscard]] std::vector<TTextLine> LayOutText(const std::string& Text, const TTextFormat& Format, int Width,
                                                const TTextMeasure& Measure);
