#pragma once

#include "platform/widgets/common/Behaviour.h"

// How a press on one of our clickable controls becomes a click, and who
// takes the keyboard focus: one rule for every window system, which feeds it
// what happened and does what it answers. What differs between controls is
// their description (Behaviour.h), never a test of which control it is.
//
// - The left button pressed on the control holds the pointer until it comes
//   up; the control is drawn down while the pointer is over it, and fires if
//   the button comes up over it. Another window taking the pointer ends the
//   press without a click.
// - Space, where it fires the control, presses it and fires on release; its
//   repeats change nothing, and losing the focus drops it. Enter, where it
//   fires the control, fires at once.
// - A press takes the focus only where the description says so.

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

// Whether an input came from the user's hand (the pointer's button and
// moves, the keys) rather than from the window system ending a press. A
// disabled control takes none.
[[nodiscard]] constexpr bool FromTheUser(TPressInput Input)
{
    return Input != TPressInput::CaptureLost && Input != TPressInput::FocusLost;
}

// What the window system does in answer, in this order: take the focus,
// take or let go of the pointer, redraw (and tell screen readers that the
// pressed state changed), then fire.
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
    // Behaviour outlives the rule: each control's is a constant.
    explicit TPressRule(const TClickBehaviour& Behaviour) : FBehaviour(Behaviour) {}

    TPressAnswer Feed(TPressInput Input);
    // Drawn pressed.
    [[nodiscard]] bool Down() const { return (FHeld && FInside) || FSpace; }
    [[nodiscard]] const TClickBehaviour& Behaviour() const { return FBehaviour; }

private:
    const TClickBehaviour& FBehaviour;
    bool FHeld = false;   // the left button went down on the control and is still down
    bool FInside = false; // the pointer is over the control, as last told
    bool FSpace = false;  // Space is down on the control
};
