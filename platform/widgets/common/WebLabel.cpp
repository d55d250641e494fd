#include "platform/widgets/WebLabel.h"

#include "platform/widgets/common/Behaviour.h"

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
