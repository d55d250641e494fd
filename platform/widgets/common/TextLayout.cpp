#include "platform/widgets/common/TextLayout.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

constexpr char Blank = ' ';
constexpr std::size_t None = std::string::npos;

// A text with its "&" marks read once: what is shown, and the bytes of the
// access key's character in it.
struct TShownText {
    std::string Text;
    std::size_t Key = None;
    std::size_t KeyLength = 0;
};

bool LineBreakAt(std::string_view Text, std::size_t Pos)
{
    return Text[Pos] == '\n' || Text.substr(Pos, 2) == "\r\n";
}

TShownText Shown(std::string_view Text, const TTextFormat& Format)
{
    TShownText Shown;
    Shown.Text.reserve(Text.size());
    for (std::size_t Pos = 0; Pos < Text.size();) {
        if (Format.SingleLine && LineBreakAt(Text, Pos)) {
            Shown.Text += Blank;
            Pos += Text[Pos] == '\r' ? 2 : 1;
            continue;
        }
        if (Format.Mnemonic && Text[Pos] == '&') {
            ++Pos;
            if (Pos < Text.size() && Text[Pos] == '&') {
                Shown.Text += '&';
                ++Pos;
            } else if (Pos < Text.size() && !LineBreakAt(Text, Pos)) {
                // The last mark wins, as in DrawText. The marked character
                // itself is copied on the next round.
                Shown.Key = Shown.Text.size();
                Shown.KeyLength = FirstCharacters(Text.substr(Pos), 1).size();
            }
            continue;
        }
        Shown.Text += Text[Pos++];
    }
    return Shown;
}

// A line as a range of the shown text.
struct TSpan {
    std::size_t Begin;
    std::size_t End;
};

std::size_t WithoutTrailingBlanks(const std::string& Text, std::size_t Begin, std::size_t End)
{
    while (End > Begin && Text[End - 1] == Blank)
        --End;
    return End;
}

// The lines of one paragraph, Text from Begin to End.
void BreakParagraph(const std::string& Text, std::size_t Begin, std::size_t End, bool WordWrap, int Width,
                    const TTextMeasure& Measure, std::vector<TSpan>& Lines)
{
    while (true) {
        const std::size_t Whole = WithoutTrailingBlanks(Text, Begin, End);
        if (!WordWrap || Measure(Text.substr(Begin, Whole - Begin)) <= Width) {
            Lines.push_back({Begin, Whole});
            return;
        }
        // The first blank ends the line at least, so that a word wider than
        // the line stands whole on it; each further blank only while the
        // line still fits. Blanks that open a paragraph indent its first word.
        std::size_t LineEnd = None, NextBegin = None;
        for (std::size_t Pos = Text.find_first_not_of(Blank, Begin);;) {
            const std::size_t BlankAt = Text.find(Blank, Pos);
            if (BlankAt >= Whole)
                break;
            if (LineEnd != None && Measure(Text.substr(Begin, BlankAt - Begin)) > Width)
                break;
            LineEnd = BlankAt;
            Pos = NextBegin = Text.find_first_not_of(Blank, BlankAt);
        }
        if (LineEnd == None) {
            Lines.push_back({Begin, Whole});
            return;
        }
        Lines.push_back({Begin, LineEnd});
        Begin = NextBegin;
    }
}

} // namespace

std::vector<TTextLine> LayOutText(const std::string& Text, const TTextFormat& Format, int Width,
                                  const TTextMeasure& Measure)
{
    const TShownText Shown = ::Shown(Text, Format);
    std::vector<TSpan> Spans;
    if (Format.SingleLine) {
        Spans.push_back({0, WithoutTrailingBlanks(Shown.Text, 0, Shown.Text.size())});
    } else {
        for (std::size_t Begin = 0;;) {
            const std::size_t Break = Shown.Text.find('\n', Begin);
            std::size_t End = Break == None ? Shown.Text.size() : Break;
            if (End > Begin && Shown.Text[End - 1] == '\r')
                --End;
            BreakParagraph(Shown.Text, Begin, End, Format.WordWrap, Width, Measure, Spans);
            if (Break == None)
                break;
            Begin = Break + 1;
        }
    }

    std::vector<TTextLine> Lines;
    Lines.reserve(Spans.size());
    for (const TSpan& Span : Spans) {
        TTextLine& Line = Lines.emplace_back();
        Line.Text = Shown.Text.substr(Span.Begin, Span.End - Span.Begin);
        if (Shown.Key != None && Shown.Key >= Span.Begin && Shown.Key + Shown.KeyLength <= Span.End) {
            // Measured in its place, so that the underline sits where the
            // character is drawn, kerning and all. It stops a pixel short of
            // the next character, as the classic desktop's does: a
            // character's advance ends in the gap between the two.
            const std::size_t Before = Shown.Key - Span.Begin;
            const int Left = Measure(Line.Text.substr(0, Before));
            const int Right = Measure(Line.Text.substr(0, Before + Shown.KeyLength));
            Line.AccessKey = TUnderline{Left, std::max(0, Right - Left - 1)};
        }
    }
    return Lines;
}
