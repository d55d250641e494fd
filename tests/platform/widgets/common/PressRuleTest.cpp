/*
 * Feeds sequences of pointer, key and focus inputs to TPressRule and checks what its answers add
 * up to. For the table of cases, Outcome starts a new rule from a TClickBehaviour, folds the
 * answers into a TResult and leaves the comparison to the test. The redraw test instead keeps one
 * rule through its steps, because whether an input changes the drawn state depends on the inputs
 * before it.
 */
#include "platform/widgets/common/PressRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a sequence of inputs made of a control: how often it fired, whether it
// took the focus, whether it still holds the pointer, and whether it is drawn down.
struct TResult {
    int Fired = 0;
    bool Focused = false;
    bool Holding = false;
    bool Down = false;

    bool operator==(const TResult&) const = default;
};

// In the same namespace as TResult, where gtest finds it by argument-dependent lookup; a failed
// comparison then reads in words. A flag that is false prints nothing.
void PrintTo(const TResult& Result, std::ostream* Out)
{
    *Out << "fired " << Result.Fired << (Result.Focused ? ", focused" : "") << (Result.Holding ? ", holding" : "")
         << (Result.Down ? ", down" : "");
}

// Three descriptions, as the flat button, the link and the close box have them.
constexpr TClickBehaviour Button{false, true, {TKey::Space}, {TKey::Enter, TKey::Escape}, true,
                                  TAccessibleRole::PushButton, TAccessibleAction::Press};
// Enter is in the first key list here but in the second for Button: the table expects EnterDown to
// fire the link and to do nothing on the button.
constexpr TClickBehaviour Link{true, false, {TKey::Space, TKey::Enter}, {}, true, TAccessibleRole::Link,
                               TAccessibleAction::Jump};
constexpr TClickBehaviour PointerOnly{};

TResult Outcome(const TClickBehaviour& Behaviour, const std::vector<TPressInput>& Inputs)
{
    TPressRule Rule(Behaviour);
    TResult Result;
    for (const TPressInput Input : Inputs) {
        const TPressAnswer Answer = Rule.Feed(Input);
        // Counted rather than flagged, so that a press which fires twice shows up as 2.
        Result.Fired += Answer.Fire ? 1 : 0;
        // Once taken, the focus stays taken here: a later answer without TakeFocus does not clear
        // it.
        Result.Focused = Result.Focused || Answer.TakeFocus;
        // A release outweighs a capture in the same answer. CaptureLost is read from the input
        // itself, since the pointer is then gone whatever the rule answers.
        Result.Holding =
            (Result.Holding || Answer.CapturePointer) && !Answer.ReleasePointer && Input != TPressInput::CaptureLost;
    }
    // Read from the rule after the last input, so it is the final state and not a sum of the
    // answers.
    Result.Down = Rule.Down();
    return Result;
}

TEST(PressRule, EventSequencesGiveTheClicksAndFocusTheDescriptionSays)
{
    using enum TPressInput;
    constexpr const TClickBehaviour& FlatButton = Button;
    constexpr const TClickBehaviour& CloseBox = PointerOnly;
    struct TCase {
        const char* Name;
        const TClickBehaviour& Behaviour;
        std::vector<TPressInput> Inputs;
        // Members left out of the braces keep their defaults and are compared too: {1, true} also
        // demands that the control neither holds the pointer nor is down.
        TResult Expected;
    };
    const std::vector<TCase> Table{
        {"a click fires a button and gives it the focus", FlatButton, {PointerDown, PointerUpInside}, {1, true}},
        {"a click fires the link and leaves the focus", Link, {PointerDown, PointerUpInside}, {1, false}},
        {"a click fires the close box and leaves the focus", CloseBox, {PointerDown, PointerUpInside}, {1, false}},
        {"held down, the button holds the pointer and is down", FlatButton, {PointerDown}, {0, true, true, true}},
        {"held and dragged off, it is drawn up", FlatButton, {PointerDown, PointerOutside}, {0, true, true, false}},
        {"dragged off and back, it is down again", Link, {PointerDown, PointerOutside, PointerInside},
         {0, false, true, true}},
        {"released off the control, nothing fires", FlatButton, {PointerDown, PointerOutside, PointerUpOutside},
         {0, true}},
        {"dragged off and back, the release fires", CloseBox, {PointerDown, PointerOutside, PointerInside, PointerUpInside},
         {1, false}},
        {"a release without a press fires nothing", FlatButton, {PointerUpInside}, {0, false}},
        {"the pointer taken away ends the press", Link, {PointerDown, CaptureLost, PointerUpInside}, {0, false}},
        {"Space fires a button on its release", FlatButton, {SpaceDown, SpaceUp}, {1, false}},
        {"Space's repeats fire once", Link, {SpaceDown, SpaceDown, SpaceDown, SpaceUp}, {1, false}},
        {"Space is down until released", Link, {SpaceDown}, {0, false, false, true}},
        {"Space dropped by a lost focus fires nothing", FlatButton, {SpaceDown, FocusLost, SpaceUp}, {0, false}},
        {"the close box takes no keys", CloseBox, {SpaceDown, SpaceUp, EnterDown}, {0, false}},
        {"Enter fires the link at once", Link, {EnterDown}, {1, false}},
        {"Enter does nothing on a button", FlatButton, {EnterDown}, {0, false}},
        {"a click, then Enter, fires the link twice", Link, {PointerDown, PointerUpInside, EnterDown}, {2, false}},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Outcome(Case.Behaviour, Case.Inputs), Case.Expected);
    }
}

TEST(PressRule, RedrawsExactlyWhenTheDrawnStateChanges)
{
    using enum TPressInput;
    TPressRule Rule(Button);
    // The order matters: the first PointerOutside lifts the pressed button and redraws, the second
    // finds it up already and must not.
    const std::vector<std::pair<TPressInput, bool>> Steps{
        {PointerDown, true}, {PointerInside, false}, {PointerOutside, true}, {PointerOutside, false},
        {PointerInside, true}, {PointerUpInside, true}, {SpaceDown, true}, {SpaceDown, false}, {SpaceUp, true},
    };
    for (const auto& [Input, Redraw] : Steps) {
        // A scoped enum has no stream output of its own, so the trace shows the input's number.
        SCOPED_TRACE(static_cast<int>(Input));
        EXPECT_EQ(Rule.Feed(Input).Redraw, Redraw);
    }
}

} // namespace
