/*
 * Turns pointer, key and focus inputs into answers, remembering between calls only whether the
 * button is held, the pointer inside and Space down. Inputs must arrive in the order they
 * happened.
 */
#include "platform/widgets/common/PressRule.h"

TPressAnswer TPressRule::Feed(TPressInput Input)
{
    const bool WasDown = Down();
    TPressAnswer Answer;
    switch (Input) {
    case TPressInput::PointerDown:
        FHeld = FInside = true;
        Answer.CapturePointer = true;
        Answer.TakeFocus = FBehaviour.ClickTakesFocus;
        break;
    case TPressInput::PointerInside:
    case TPressInput::PointerOutside:
        FInside = Input == TPressInput::PointerInside;
        break;
    case TPressInput::PointerUpInside:
    case TPressInput::PointerUpOutside:
        if (FHeld) {
            Answer.Fire = Input == TPressInput::PointerUpInside;
            Answer.ReleasePointer = true;
        }
        // Cleared here, so that a CaptureLost following the release changes nothing.
        FHeld = false;
        FInside = Input == TPressInput::PointerUpInside;
        break;
    case TPressInput::CaptureLost:
        FHeld = false;
        break;
    case TPressInput::SpaceDown:
        FSpace = FSpace || FBehaviour.Fires.Has(TKey::Space);
        break;
    case TPressInput::SpaceUp:
        Answer.Fire = FSpace;
        FSpace = false;
        break;
    case TPressInput::EnterDown:
        Answer.Fire = FBehaviour.Fires.Has(TKey::Enter);
        break;
    case TPressInput::FocusLost:
        FSpace = false;
        break;
    }
    // Compares the drawn state before and after, so letting go of the pointer while Space is still
    // down asks for no redraw.
    Answer.Redraw = Down() != WasDown;
    return Answer;
}
