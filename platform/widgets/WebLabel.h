#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Colours.h"

#include <string>

class TCanvas;
struct TAccessibleFacts;
struct TClickBehaviour;

enum class TWebLabelState { Normal, Hover, Pressed };

// A hyperlink label: a click (left button pressed on it and released over
// it), or Enter or Space while it has the focus, asks the desktop to open its
// address in the user's browser. Tab reaches it. Screen readers know it as a
// link to its address, with an action that opens it. Blue,
// navy under the pointer, red while pressed; never underlined; centred and
// word-wrapped; a hand cursor; and its own hint naming the address. A
// failure to open stays silent.
class TWebLabel : public TControl {
public:
    TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url);

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    [[nodiscard]] const std::string& Url() const { return FUrl; }
    // The link's own hint: "Visit our web site" and the address on a second line.
    [[nodiscard]] static std::string HintFor(const std::string& Url);
    [[nodiscard]] TWebLabelState State() const;
    // Asks the desktop to open the address; a failure stays silent.
    void Open() const;
    // What a click does: opens the address.
    void Click() { Open(); }

    // How it answers the pointer, the keys and the focus.
    static const TClickBehaviour Behaviour;
    // What screen readers learn of it now.
    [[nodiscard]] TAccessibleFacts AccessibleFacts() const;

private:
    std::string FCaption;
    std::string FUrl;
};

// How the link looks, the same on every window system.
// Blue, navy under the pointer, red while pressed.
[[nodiscard]] TColor WebLabelColour(TWebLabelState State);
// With the keyboard focus, a dotted rectangle goes round the link.
void PaintWebLabel(TCanvas& Canvas, TSize Size, const std::string& Caption, const TFont& Font,
                   TWebLabelState State, bool Focused);
