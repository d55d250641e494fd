#include "platform/widgets/FlatButton.h"

#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

#include <windowsx.h>


namespace {

// What the window of a flat button tracks beside the button.
struct TFlatButtonWindow : TWindowData {
    explicit TFlatButtonWindow(TFlatButton& Button) : Button(&Button) {}
    TFlatButton* Button;
    bool UnderPointer = false;
    bool Captured = false; // the left button went down on it
    bool Down = false;
    bool SpaceDown = false;
};

void Redraw(HWND Window)
{
    ::InvalidateRect(Window, nullptr, FALSE);
}

void Fire(TFlatButtonWindow& Data)
{
    if (Data.Button->OnClick)
        Data.Button->OnClick();
}

} // namespace

namespace {

LRESULT OnPaint(HWND Window, const TFlatButtonWindow& Data)
{
    PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
        const TFlatButton& Button = *Data.Button;
        PaintFlatButton(Canvas, Canvas.Size(), Button.State(), Button.Colours(), FaceBehindControls(),
                        Button.Caption(), Button.Font());
    });
    return 0;
}

TAnswer OnGetObject(HWND Window, TFlatButtonWindow& Data, WPARAM WParam, LPARAM LParam)
{
    if (!AsksForClient(LParam))
        return std::nullopt;
    const TFlatButton& Button = *Data.Button;
    return AccessibleObject(Window, WParam,
                            {ROLE_SYSTEM_PUSHBUTTON,
                             Utf16(Button.AccessibleName().empty() ? Button.Caption() : Button.AccessibleName()), {},
                             L"Press", [&Data] { Fire(Data); }});
}

LRESULT OnGetDlgCode(LPARAM LParam)
{
    // Enter and Escape come here, to do nothing, rather than to the window.
    if (const auto* Key = reinterpret_cast<const MSG*>(LParam);
        Key && Key->message == WM_KEYDOWN && (Key->wParam == VK_RETURN || Key->wParam == VK_ESCAPE))
        return DLGC_WANTMESSAGE | DLGC_BUTTON;
    return DLGC_BUTTON;
}

// The left button: pressed on the button, it is down while the pointer stays
// over it, and fires if released there.
LRESULT OnPointer(HWND Window, TFlatButtonWindow& Data, UINT Message, LPARAM LParam)
{
    RECT Area;
    ::GetClientRect(Window, &Area);
    const POINT At{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    switch (Message) {
    case WM_MOUSEMOVE:
        if (PointerEntered(Window, Data.UnderPointer))
            Redraw(Window);
        if (Data.Captured && (::PtInRect(&Area, At) != FALSE) != Data.Down) {
            Data.Down = !Data.Down;
            Redraw(Window);
        }
        break;
    case WM_MOUSELEAVE:
        Data.UnderPointer = false;
        Redraw(Window);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Clicking gives the focus.
        ::SetFocus(Window);
        ::SetCapture(Window);
        Data.Captured = Data.Down = true;
        Redraw(Window);
        break;
    case WM_LBUTTONUP:
        if (Data.Captured) {
            const bool Fires = Data.Down;
            Data.Captured = Data.Down = false;
            ::ReleaseCapture();
            Redraw(Window);
            if (Fires)
                Fire(Data);
        }
        break;
    case WM_CAPTURECHANGED:
        if (Data.Captured) {
            Data.Captured = Data.Down = false;
            Redraw(Window);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Space presses the button and fires it on release; no other key does.
LRESULT OnKey(HWND Window, TFlatButtonWindow& Data, UINT Message, WPARAM Key)
{
    if (Key != VK_SPACE)
        return 0;
    if (Message == WM_KEYDOWN && !Data.SpaceDown) {
        Data.SpaceDown = Data.Down = true;
        Redraw(Window);
    } else if (Message == WM_KEYUP && Data.SpaceDown) {
        Data.SpaceDown = Data.Down = false;
        Redraw(Window);
        Fire(Data);
    }
    return 0;
}

LRESULT OnFocusOrEnabling(HWND Window, TFlatButtonWindow& Data, UINT Message)
{
    if (Message == WM_KILLFOCUS) {
        Data.SpaceDown = false;
        Data.Down = Data.Captured;
    }
    Redraw(Window);
    return 0;
}

TAnswer FlatButtonAnswer(HWND Window, TFlatButtonWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT:
        return OnPaint(Window, Data);
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        return OnGetObject(Window, Data, WParam, LParam);
    case WM_GETDLGCODE:
        return OnGetDlgCode(LParam);
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        return OnPointer(Window, Data, Message, LParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
        return OnKey(Window, Data, Message, WParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        return OnFocusOrEnabling(Window, Data, Message);
    default:
        return std::nullopt;
    }
}

} // namespace

LRESULT CALLBACK WindowClasses::FlatButtonProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    return AnswerOrDefault<TFlatButtonWindow, FlatButtonAnswer>(Window, Message, WParam, LParam);
}

TFlatButton::TFlatButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    // Not a tab stop: Tab passes the button by.
    Adopt(CreateChild(Owner, WindowClasses::FlatButton, 0, Caption, std::make_unique<TFlatButtonWindow>(*this), Font()));
}

TFlatButtonState TFlatButton::State() const
{
    const HWND Window = AsHwnd(Handle());
    const auto* Data = WindowData<TFlatButtonWindow>(Window);
    return FlatButtonState(::IsWindowEnabled(Window) != FALSE, Data->Down, Data->UnderPointer,
                           ::GetFocus() == Window);
}

void TFlatButton::Repaint()
{
    Redraw(AsHwnd(Handle()));
}
