/*
 * Holds the flat button's behaviour as data, and the rules for its state and its look.
 * FlatButtonState reduces four flags to one state, FlatButtonFace picks the fill for that state,
 * and PaintFlatButton draws fill, edges and caption in that order. The colour setters repaint at
 * once so that a change shows.
 */
#include "platform/widgets/FlatButton.h"

#include "platform/widgets/common/Behaviour.h"
#include "platform/widgets/common/Canvas.h"
#include "platform/widgets/common/Look.h"

using namespace SystemColours;

// Clicking gives the button the focus, Tab passes it by, and Enter and
// Escape, kept from the window, do nothing on it.
const TClickBehaviour TFlatButton::Behaviour{
    .TabStop = false,
    .ClickTakesFocus = true,
    .Fires = {TKey::Space},
    .Keeps = {TKey::Enter, TKey::Escape},
    .TracksHover = true,
    .Role = TAccessibleRole::PushButton,
    .Action = TAccessibleAction::Press,
};

void TFlatButton::Click()
{
    // A button without a handler ignores the click.
    if (OnClick)
        OnClick();
}

TAccessibleFacts TFlatButton::AccessibleFacts() const
{
    // The caption stands in as the name when no accessible name is set.
    return {Behaviour.Role, AccessibleName().empty() ? FCaption : AccessibleName(), {},
            Behaviour.States(Enabled(), Focused(), State() == TFlatButtonState::Down), Behaviour.Action};
}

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

// The order of the tests is the precedence: a disabled button is never down or lit, and one that
// is held down while focused is Down, not Lit.
TFlatButtonState FlatButtonState(bool Enabled, bool Down, bool UnderPointer, bool Focused)
{
    if (!Enabled)
        return TFlatButtonState::Disabled;
    if (Down)
        return TFlatButtonState::Down;
    if (UnderPointer || Focused)
        return TFlatButtonState::Lit;
    return TFlatButtonState::Idle;
}

TColor FlatButtonFace(TFlatButtonState State, const TFlatButtonColours& Colours, TColor Behind)
{
    switch (State) {
    case TFlatButtonState::Lit:
        return Colours.Focused;
    case TFlatButtonState::Down:
        return Colours.Down;
    case TFlatButtonState::Idle:
    case TFlatButtonState::Disabled:
        break;
    }
    // Idle and disabled buttons take the colour behind them, so only their edges and caption stand
    // out.
    return Behind;
}

void PaintFlatButton(TCanvas& Canvas, TSize Size, TFlatButtonState State, const TFlatButtonColours& Colours,
                     TColor Behind, const std::string& Caption, const TFont& Font)
{
    const TRect All{0, 0, Size.Width, Size.Height};
    Canvas.FillRect(All, FlatButtonFace(State, Colours, Behind));
    // Line includes both its ends, so the last column and row are one less than the size: 75 by 25
    // gives R = 74 and B = 24.
    const int R = Size.Width - 1, B = Size.Height - 1;
    Canvas.Line({0, 0}, {R, 0}, Colours.HighLight);
    Canvas.Line({0, 0}, {0, B}, Colours.HighLight);
    // Drawn after the highlight, so the shadow owns the two corners they share, bottom left and
    // top right.
    Canvas.Line({0, B}, {R, B}, Colours.Shadow);
    Canvas.Line({R, 0}, {R, B}, Colours.Shadow);

    TTextFormat Format;
    Format.Horizontal = TTextFormat::THorizontal::Centre;
    Format.Vertical = TTextFormat::TVertical::Centre;
    Format.SingleLine = true;
    Format.Mnemonic = true;
    if (State == TFlatButtonState::Disabled)
        PaintEngravedText(Canvas, All, Caption, Font, Format);
    else
        Canvas.Text(All, Caption, Font, clBtnText, Format);
}
