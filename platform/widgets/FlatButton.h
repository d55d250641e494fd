#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Colours.h"

#include <functional>
#include <string>

struct TAccessibleFacts;
struct TClickBehaviour;

// A self-drawn push button: a one-pixel frame and a face that lights up while
// the pointer is over it or it has the focus. It fires on release of the left
// button or of Space, ignores Enter and Escape, and is no tab stop; clicking
// it gives it the focus.
class TFlatButton : public TControl {
public:
    TFlatButton(TForm& Owner, const std::string& Caption);

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetColorFocused(TColor Colour);
    void SetColorHighLight(TColor Colour);
    void SetColorShadow(TColor Colour);
    [[nodiscard]] const TFlatButtonColours& Colours() const { return FColours; }

    // The state the window system reports now: enabled, pressed, under the pointer, focused.
    [[nodiscard]] TFlatButtonState State() const;

    std::function<void()> OnClick;
    // What a click does: OnClick, if set.
    void Click();

    // How it answers the pointer, the keys and the focus.
    static const TClickBehaviour Behaviour;
    // What screen readers learn of it now.
    [[nodiscard]] TAccessibleFacts AccessibleFacts() const;

private:
    void Repaint();

    std::string FCaption;
    TFlatButtonColours FColours;
};
