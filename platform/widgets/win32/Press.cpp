#include "platform/widgets/win32/Win32.h"

#include <windowsx.h>

#include <optional>

bool PointerEntered(HWND Window, bool& UnderPointer)
{
    if (UnderPointer)
        return false;
    UnderPointer = true;
    TRACKMOUSEEVENT Track{sizeof(Track), TME_LEAVE, Window, 0};
    ::TrackMouseEvent(&Track);
    return true;
}

namespace {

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
        if (WParam == VK_SPACE)
            return TPressInput::SpaceDown;
        if (WParam == VK_RETURN)
            return TPressInput::EnterDown;
        return std::nullopt;
    case WM_KEYUP:
        return WParam == VK_SPACE ? std::optional(TPressInput::SpaceUp) : std::nullopt;
    case WM_KILLFOCUS:
        return TPressInput::FocusLost;
    default:
        return std::nullopt;
    }
}

} // namespace

void FeedPress(HWND Window, TPressRule& Rule, UINT Message, WPARAM WParam, LPARAM LParam,
               const std::function<void()>& Fire)
{
    const std::optional<TPressInput> Input = PressInput(Window, Message, WParam, LParam);
    if (!Input)
        return;
    const TPressAnswer Answer = Rule.Feed(*Input);
    if (Answer.TakeFocus)
        ::SetFocus(Window);
    if (Answer.CapturePointer)
        ::SetCapture(Window);
    // Letting go sends WM_CAPTURECHANGED, which finds the press already over.
    if (Answer.ReleasePointer)
        ::ReleaseCapture();
    if (Answer.Redraw)
        ::InvalidateRect(Window, nullptr, FALSE);
    if (Answer.Fire)
        Fire();
}

TAnswer AnswerClickable(HWND Window, bool& UnderPointer, TPressRule& Rule, UINT Message, WPARAM WParam,
                        LPARAM LParam, const std::function<void()>& Fire)
{
    switch (Message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        break;
    default:
        return std::nullopt;
    }
    const auto Redraw = [Window] { ::InvalidateRect(Window, nullptr, FALSE); };
    if (Message == WM_MOUSEMOVE && PointerEntered(Window, UnderPointer))
        Redraw();
    if (Message == WM_MOUSELEAVE) {
        UnderPointer = false;
        Redraw();
    }
    FeedPress(Window, Rule, Message, WParam, LParam, Fire);
    // The focus and the enabling change the face.
    if (Message == WM_SETFOCUS || Message == WM_KILLFOCUS || Message == WM_ENABLE)
        Redraw();
    return 0;
}
