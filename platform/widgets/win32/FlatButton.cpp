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

LRESULT CALLBACK WindowClasses::FlatButtonProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    auto* Data = WindowData<TFlatButtonWindow>(Window);
    if (!Data)
        return ::DefWindowProcW(Window, Message, WParam, LParam);
    RECT Area;
    ::GetClientRect(Window, &Area);
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
            const TFlatButton& Button = *Data->Button;
            PaintFlatButton(Canvas, Canvas.Size(), Button.State(), Button.Colours(),
                            FaceBehindControls(), Button.Caption(), Button.Font());
        });
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        if (AsksForClient(LParam))
            return AccessibleObject(Window, WParam,
                                    {ROLE_SYSTEM_PUSHBUTTON,
                                     Utf16(Data->Button->AccessibleName().empty() ? Data->Button->Caption()
                                                                                 : Data->Button->AccessibleName()),
                                     {}, L"Press",
                                     [Data] { Fire(*Data); }});
        break;
    case WM_GETDLGCODE:
        // Enter and Escape come here, to do nothing, rather than to the window.
        if (const auto* Key = reinterpret_cast<const MSG*>(LParam);
            Key && Key->message == WM_KEYDOWN && (Key->wParam == VK_RETURN || Key->wParam == VK_ESCAPE))
            return DLGC_WANTMESSAGE | DLGC_BUTTON;
        return DLGC_BUTTON;
    case WM_MOUSEMOVE: {
        if (PointerEntered(Window, Data->UnderPointer))
            Redraw(Window);
        if (Data->Captured) {
            const POINT At{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
            const bool Inside = ::PtInRect(&Area, At) != FALSE;
            if (Inside != Data->Down) {
                Data->Down = Inside;
                Redraw(Window);
            }
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        Data->UnderPointer = false;
        Redraw(Window);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Clicking gives the focus.
        ::SetFocus(Window);
        ::SetCapture(Window);
        Data->Captured = Data->Down = true;
        Redraw(Window);
        return 0;
    case WM_LBUTTONUP:
        if (Data->Captured) {
            const bool Fires = Data->Down;
            Data->Captured = Data->Down = false;
            ::ReleaseCapture();
            Redraw(Window);
            if (Fires)
                Fire(*Data);
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (Data->Captured) {
            Data->Captured = Data->Down = false;
            Redraw(Window);
        }
        return 0;
    case WM_KEYDOWN:
        // Space presses the button and fires it on release; nothing else does.
        if (WParam == VK_SPACE && !Data->SpaceDown) {
            Data->SpaceDown = Data->Down = true;
            Redraw(Window);
        }
        return 0;
    case WM_KEYUP:
        if (WParam == VK_SPACE && Data->SpaceDown) {
            Data->SpaceDown = Data->Down = false;
            Redraw(Window);
            Fire(*Data);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_ENABLE:
        Redraw(Window);
        return 0;
    case WM_KILLFOCUS:
        Data->SpaceDown = false;
        Data->Down = Data->Captured;
        Redraw(Window);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(Window, Message, WParam, LParam);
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
