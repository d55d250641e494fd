#include "platform/widgets/FlatEdit.h"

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
