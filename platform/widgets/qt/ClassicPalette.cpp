/*
 * Builds a fresh palette from the system colours in two steps: every group first gets the same
 * colours, then the disabled group's text roles are overwritten with grey, so that loop must
 * follow the constructor.
 */
#include "platform/widgets/qt/ClassicPalette.h"

#include "platform/widgets/Colours.h"
#include "platform/widgets/qt/QtCanvas.h"

QPalette ClassicPalette()
{
    using namespace SystemColours;
    // The arguments go by position: window text, button, light, dark, mid, text, bright text,
    // base, window.
    QPalette Colours(ToQColor(clBtnText), ToQColor(clBtnFace), ToQColor(clBtnHighlight), ToQColor(cl3DDkShadow),
                     ToQColor(clBtnShadow), ToQColor(clWindowText), ToQColor(clBtnHighlight),
                     ToQColor(clWindow), ToQColor(clBtnFace));
    // The constructor takes no colour for these four roles.
    Colours.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
    Colours.setColor(QPalette::Highlight, ToQColor(clHighlight));
    Colours.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    Colours.setColor(QPalette::PlaceholderText, ToQColor(clGrayText));
    // Disabled text is grey, the fields' included.
    for (const QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Colours.setColor(QPalette::Disabled, Role, ToQColor(clGrayText));
    return Colours;
}
