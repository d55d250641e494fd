/*
 * Holds the flat edit's colour rules, its height and its frame. FlatEditLit decides whether the
 * edit stands out, and PaintFlatEditFrame passes that answer to FlatEditBackground for the fill,
 * then draws the border over it.
 */
#include "platform/widgets/FlatEdit.h"

#include "platform/widgets/common/Canvas.h"

void TFlatEdit::SetColorFlat(TColor Colour)
{
    FColours.Flat = Colour;
    Repaint();
}

void TFlatEdit::SetColorFocused(TColor Colour)
{
    FColours.Focused = Colour;
    Repaint();
}

void TFlatEdit::SetColorBorder(TColor Colour)
{
    FColours.Border = Colour;
    Repaint();
}

bool FlatEditLit(bool Focused, bool UnderPointer, bool AnyFlatEditFocused)
{
    // The pointer lights an edit only while no flat edit has the focus; hovering over one while
    // typing in another leaves it flat.
    return Focused || (UnderPointer && !AnyFlatEditFocused);
}

TColor FlatEditBackground(bool Lit, const TFlatEditColours& Colours)
{
    return Lit ? Colours.Focused : Colours.Flat;
}

TColor FlatEditTextColour(bool Enabled)
{
    return Enabled ? SystemColours::clWindowText : SystemColours::clGrayText;
}

int FlatEditHeight(int TextCellHeight)
{
    // The frame counts twice, for top and bottom.
    return TextCellHeight + 2 * FlatEditMetrics::FrameWidth;
}

void PaintFlatEditFrame(TCanvas& Canvas, TSize Size, bool Lit, const TFlatEditColours& Colours)
{
    Canvas.FillRect({0, 0, Size.Width, Size.Height}, FlatEditBackground(Lit, Colours));
    const int R = Size.Width - 1, B = Size.Height - 1;
    Canvas.Line({0, 0}, {R, 0}, Colours.Border);
    Canvas.Line({0, B}, {R, B}, Colours.Border);
    Canvas.Line({0, 0}, {0, B}, Colours.Border);
    Canvas.Line({R, 0}, {R, B}, Colours.Border);
}
