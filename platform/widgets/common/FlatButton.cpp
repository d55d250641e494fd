#include "platform/widgets/FlatButton.h"

void TFlatButton::SetColorFocused(TColor Colour)
{
    FColours.Focused = Colour;
    Repaint();
}

void TFlatButton::SetColorHighLight(TColor Colour)
{
    FColours.HighLight = Colour;
    Repaint();
}

void TFlatButton::SetColorShadow(TColor Colour)
{
    FColours.Shadow = Colour;
    Repaint();
}
