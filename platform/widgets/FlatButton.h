#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Colours.h"

#include <functional>
#include <string>

class TCanvas;
struct TAccessibleFacts;
struct TClickBehaviour;

// Lit: under the pointer, or holding the keyboard focus; the face then takes
// the focused colour.
enum class TFlatButtonState { Idle, Lit, Down, Disabled };

struct TFlatButtonColours {
    TColor Focused{255, 255, 255};
    TColor Down{217, 214, 197};
    TColor HighLight{255, 255, 255};
    TColor Shadow{0, 0, 0};
};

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

// How a flat button looks, the same on every window system.
// Down wins over everything but Disabled; the pointer or the focus light it.
[[nodiscard]] TFlatButtonState FlatButtonState(bool Enabled, bool Down, bool UnderPointer, bool Focused);

// Idle and disabled faces take the colour of the window behind the button.
[[nodiscard]] TColor FlatButtonFace(TFlatButtonState State, const TFlatButtonColours& Colours, TColor Behind);
void PaintFlatButton(TCanvas& Canvas, TSize Size, TFlatButtonState State, const TFlatButtonColours& Colours,
                     TColor Behind, const std::string& Caption, const TFont& Font);
