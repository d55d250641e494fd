#include "platform/widgets/WebLabel.h"

#include "platform/widgets/common/Behaviour.h"
#include "platform/widgets/common/Canvas.h"
#include "platform/widgets/common/Look.h"

// Tab reaches the link; a click opens it and leaves the focus where it was,
// so that Enter goes on pressing the window's default button; Escape goes on
// to the window.
const TClickBehaviour TWebLabel::Behaviour{
    .TabStop = true,
    .ClickTakesFocus = false,
    .Fires = {TKey::Space, TKey::Enter},
    .Keeps = {},
    .TracksHover = true,
    .Role = TAccessibleRole::Link,
    .Action = TAccessibleAction::Jump,
};

std::string TWebLabel::HintFor(const std::string& Url)
{
    return "Visit our web site\n" + Url;
}

TAccessibleFacts TWebLabel::AccessibleFacts() const
{
    return {Behaviour.Role, FCaption, FUrl,
            Behaviour.States(Enabled(), Focused(), State() == TWebLabelState::Pressed), Behaviour.Action};
}

TColor WebLabelColour(TWebLabelState State)
{
    switch (State) {
    case TWebLabelState::Hover:
        return {0, 0, 128};
    case TWebLabelState::Pressed:
        return {255, 0, 0};
    case TWebLabelState::Normal:
        break;
    }
    return {0, 0, 255};
}

void PaintWebLabel(TCanvas& Canvas, TSize Size, const std::string& Caption, const TFont& Font, TWebLabelState State,
                   bool Focused)
{
    TTextFormat Format;
    Format.Horizontal = TTextFormat::THorizontal::Centre;
    Format.WordWrap = true;
    // Transparent: nothing but the text (and the focus mark) is painted.
    Canvas.Text({0, 0, Size.Width, Size.Height}, Caption, Font, WebLabelColour(State), Format);
    if (Focused)
        PaintFocusRect(Canvas, {0, 0, Size.Width, Size.Height});
}
