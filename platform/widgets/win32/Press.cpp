#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/Win32.h"

#include <windowsx.h>

#include <optional>

namespace {

std::optional<TKey> KeyOf(WPARAM VirtualKey)
{
    switch (VirtualKey) {
    case VK_SPACE:
        return TKey::Space;
    case VK_RETURN:
        return TKey::Enter;
    case VK_ESCAPE:
        return TKey::Escape;
    default:
        return std::nullopt;
    }
}

std::optional<TPressInput> PressInput(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    // Whether a pointer message's point lies on the window.
    const auto Inside = [&] {
        RECT Area;
        ::GetClientRect(Window, &Area);
        return ::PtInRect(&Area, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}) != FALSE;
    };
    switch (Message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return TPressInput::PointerDown;
    case WM_MOUSEMOVE:
        return Inside() ? TPressInput::PointerInside : TPressInput::PointerOutside;
    case WM_LBUTTONUP:
        return Inside() ? TPressInput::PointerUpInside : TPressInput::PointerUpOutside;
    case WM_CAPTURECHANGED:
        return TPressInput::CaptureLost;
    case WM_KEYDOWN:
        if (KeyOf(WParam) == TKey::Space)
            return TPressInput::SpaceDown;
        if (KeyOf(WParam) == TKey::Enter)
            return TPressInput::EnterDown;
        return std::nullopt;
    case WM_KEYUP:
        return KeyOf(WParam) == TKey::Space ? std::optional(TPressInput::SpaceUp) : std::nullopt;
    case WM_KILLFOCUS:
        return TPressInput::FocusLost;
    default:
        return std::nullopt;
    }
}

void Redraw(HWND Window)
{
    ::InvalidateRect(Window, nullptr, FALSE);
}

void FeedPress(HWND Window, TClickableWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    const std::optional<TPressInput> Input = PressInput(Window, Message, WParam, LParam);
    if (!Input)
        return;
    // A disabled window takes no press, even from a message sent to it.
    if (FromTheUser(*Input) && !::IsWindowEnabled(Window))
        return;
    const TPressAnswer Answer = Data.Press.Feed(*Input);
    if (Answer.TakeFocus)
        ::SetFocus(Window);
    if (Answer.CapturePointer)
        ::SetCapture(Window);
    // Letting go sends WM_CAPTURECHANGED, which finds the press already over.
    if (Answer.ReleasePointer)
        ::ReleaseCapture();
    if (Answer.Redraw) {
        Redraw(Window);
        AnnounceStateChange(Window);
    }
    if (Answer.Fire)
        Data.Fire(Window);
}

LRESULT DialogCode(const TClickBehaviour& Behaviour, LPARAM LParam)
{
    // Buttons and check boxes are buttons to the dialog manager.
    LRESULT Code = Behaviour.Role == TAccessibleRole::Link ? 0 : DLGC_BUTTON;
    // Enter and Escape come here, where the control keeps them, rather than
    // to the window; Space always does.
    if (const auto* Key = reinterpret_cast<const MSG*>(LParam); Key && Key->message == WM_KEYDOWN)
        if (const std::optional<TKey> Kept = KeyOf(Key->wParam); Kept && Behaviour.Takes(*Kept))
            Code |= DLGC_WANTMESSAGE;
    return Code;
}

LONG Win32Role(TAccessibleRole Role)
{
    switch (Role) {
    case TAccessibleRole::CheckBox:
        return ROLE_SYSTEM_CHECKBUTTON;
    case TAccessibleRole::Link:
        return ROLE_SYSTEM_LINK;
    case TAccessibleRole::PushButton:
        break;
    }
    return ROLE_SYSTEM_PUSHBUTTON;
}

std::wstring Win32Action(TAccessibleAction Action, bool Checked)
{
    switch (Action) {
    case TAccessibleAction::Jump:
        return L"Jump";
    case TAccessibleAction::Toggle:
        return Checked ? L"Uncheck" : L"Check";
    case TAccessibleAction::Press:
        break;
    }
    return L"Press";
}

LONG Win32States(const TAccessibleStates& States)
{
    return (States.Focusable ? STATE_SYSTEM_FOCUSABLE : 0) | (States.Focused ? STATE_SYSTEM_FOCUSED : 0) |
           (States.Pressed ? STATE_SYSTEM_PRESSED : 0) | (States.Checked ? STATE_SYSTEM_CHECKED : 0) |
           (States.Disabled ? STATE_SYSTEM_UNAVAILABLE : 0);
}

// Whether a user could press Window now: it is enabled and shown, and its
// form is enabled, which a modal window over it is not. A screen reader's
// action does what a click would, and only where a click could reach.
bool WithinReach(HWND Window)
{
    return ::IsWindowEnabled(Window) && ::IsWindowVisible(Window) && ::IsWindowEnabled(::GetAncestor(Window, GA_ROOT));
}

// The clickable window's record, while Window is still one of ours: a
// screen reader may call long after, when the handle may name another window.
TClickableWindow* ClickableIfOurs(HWND Window)
{
    return dynamic_cast<TClickableWindow*>(RecordIfOurs(Window));
}

LRESULT OnGetObject(HWND Window, const TClickableWindow& Data, WPARAM WParam)
{
    // The action's name and the states are read when asked (TMsaaFacts::Now).
    const TAccessibleFacts Facts = Data.Facts();
    return AccessibleObject(Window, WParam,
                            {Win32Role(Facts.Role), Utf16(Facts.Name), Utf16(Facts.Value), {},
                             [Window] {
                                 if (TClickableWindow* Data = ClickableIfOurs(Window); Data && WithinReach(Window))
                                     Data->Fire(Window);
                             },
                             [Window]() -> std::optional<TMsaaNow> {
                                 const TClickableWindow* Data = ClickableIfOurs(Window);
                                 if (!Data)
                                     return std::nullopt;
                                 const TAccessibleFacts Now = Data->Facts();
                                 return TMsaaNow{Win32States(Now.States), Win32Action(Now.Action, Now.States.Checked)};
                             }});
}

} // namespace

bool PointerEntered(HWND Window, bool& UnderPointer)
{
    if (UnderPointer)
        return false;
    UnderPointer = true;
    TRACKMOUSEEVENT Track{sizeof(Track), TME_LEAVE, Window, 0};
    ::TrackMouseEvent(&Track);
    return true;
}

DWORD ClickableStyle(const TClickBehaviour& Behaviour)
{
    return Behaviour.TabStop ? WS_TABSTOP : 0;
}

TAnswer AnswerClickable(HWND Window, TClickableWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    const TClickBehaviour& Behaviour = Data.Press.Behaviour();
    switch (Message) {
    case WM_GETOBJECT:
        if (!AsksForClient(LParam))
            return std::nullopt;
        return OnGetObject(Window, Data, WParam);
    case WM_GETDLGCODE:
        if (!Behaviour.Focusable())
            return std::nullopt;
        return DialogCode(Behaviour, LParam);
    case WM_MOUSEMOVE:
        if (Behaviour.TracksHover && PointerEntered(Window, Data.UnderPointer))
            Redraw(Window);
        break;
    case WM_MOUSELEAVE:
        Data.UnderPointer = false;
        Redraw(Window);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (const std::optional<TKey> Key = KeyOf(WParam); !Key || !Behaviour.Takes(*Key))
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus changes the face.
        Redraw(Window);
        break;
    case WM_ENABLE:
        Redraw(Window);
        AnnounceStateChange(Window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        break;
    default:
        return std::nullopt;
    }
    FeedPress(Window, Data, Message, WParam, LParam);
    return 0;
}

void AnnounceStateChange(HWND Window)
{
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Window, OBJID_CLIENT, CHILDID_SELF);
}
