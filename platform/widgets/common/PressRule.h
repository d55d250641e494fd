#pragma once

// How a press on one of our clickable controls (a flat button, a form's close
// box, the link) becomes a click, and who takes the keyboard focus: one rule
// for every window system, which feeds it what happened and does what it
// answers.
//
// - The left button pressed on the control holds the pointer until it comes
//   up; the control is drawn down while the pointer is over it, and fires if
//   the button comes up over it. Another window taking the pointer ends the
//   press without a click.
// - Space, where the control takes keys, presses it and fires on release;
//   its repeats change nothing, and losing the focus drops it. Enter fires
//   the link at once and does nothing on a flat button.
// - Only a flat button takes the focus when clicked; the close box and the
//   link leave it where it was, so that Enter goes on doing what it did.
enum class TPressTarget { FlatButton, CloseBox, Link };

enum class TPressInput {
    PointerDown,    // the left button went down over the control
    PointerInside,  // the pointer moved, and is over the control
    PointerOutside, // the pointer moved, and is off it
    PointerUpInside,
    PointerUpOutside,
    CaptureLost, // another window took the pointer
    SpaceDown,   // auto-repeats included
    SpaceUp,
    EnterDown,
    FocusLost,
};

// What the window system does in answer, in this order: take the focus,
// take or let go of the pointer, redraw, then fire.
struct TPressAnswer {
    bool TakeFocus = false;
    bool CapturePointer = false;
    bool ReleasePointer = false;
    bool Redraw = false;
    bool Fire = false;

    bool operator==(const TPressAnswer&) const = default;
};

class TPressRule {
public:
    explicit TPressRule(TPressTarget Target) : FTarget(Target) {}

    TPressAnswer Feed(TPressInput Input);
    // Drawn pressed.
    [[nodiscard]] bool Down() const { return (FHeld && FInside) || FSpace; }

private:
    TPressTarget FTarget;
    bool FHeld = false;   // the left button went down on the control and is still down
    bool FInside = false; // the pointer is over the control, as last told
    bool FSpace = false;  // Space is down on the control
};
