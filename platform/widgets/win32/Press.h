#pragma once

#include "platform/widgets/common/Behaviour.h"
#include "platform/widgets/common/PressRule.h"
#include "platform/widgets/win32/WindowProcedure.h"

#include <windows.h>

// The record of a clickable control's window (a flat button, the link, a
// form's close box): the press rule, fed from the window's messages as the
// control's description says, and whether the pointer is over it.
class TClickableWindow : public TWindowRecord {
public:
    TClickableWindow(const TClickBehaviour& Behaviour, TControl* Control) : TWindowRecord(Control), Press(Behaviour) {}

    // What a click on Window does.
    virtual void Fire(HWND Window) = 0;
    // What screen readers learn of it now.
    [[nodiscard]] virtual TAccessibleFacts Facts() const = 0;

    TPressRule Press;
    bool UnderPointer = false;
};

// The record of a clickable control of ours, which names its description
// (TOwner::Behaviour), its click (Click) and its facts (AccessibleFacts).
template <typename TOwner>
class TClickableRecord : public TClickableWindow {
public:
    explicit TClickableRecord(TOwner& Owner) : TClickableWindow(TOwner::Behaviour, &Owner) {}
    [[nodiscard]] TOwner& Owner() const { return static_cast<TOwner&>(*Control); }
    void Fire(HWND) override { Owner().Click(); }
    [[nodiscard]] TAccessibleFacts Facts() const override { return Owner().AccessibleFacts(); }
};

// Notes the pointer moving over a window (WM_MOUSEMOVE) and asks Windows for
// WM_MOUSELEAVE when it goes; true when it has just come over it.
bool PointerEntered(HWND Window, bool& UnderPointer);

// The window style its description gives a clickable control's window.
[[nodiscard]] DWORD ClickableStyle(const TClickBehaviour& Behaviour);

// What a clickable control's window does with the pointer's, the keys', the
// focus's, the enabling's, the dialog manager's and screen readers' messages,
// as its description says: its hover followed, the press rule fed, the
// window redrawn as its face changes, and screen readers told of each change
// of its state. None for any other message.
TAnswer AnswerClickable(HWND Window, TClickableWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam);

// Tells screen readers that a state of Window's (pressed, checked, enabled) changed.
void AnnounceStateChange(HWND Window);
