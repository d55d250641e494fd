#include "platform/widgets/FlatButton.h"

#include "platform/widgets/common/Behaviour.h"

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
    if (OnClick)
        OnClick();
}

TAccessibleFacts TFlatButton::AccessibleFacts() const
{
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
