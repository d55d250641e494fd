#include "platform/widgets/FlatButton.h"

#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"


namespace {

// What the window of a flat button tracks beside the button.
struct TFlatButtonWindow : TControlRecord<TFlatButton> {
    explicit TFlatButtonWindow(TFlatButton& Button) : TControlRecord(TWindowKind::FlatButton, Button) {}
    bool UnderPointer = false;
    TPressRule Press{TPressTarget::FlatButton};
};

void Redraw(HWND Window)
{
    ::InvalidateRect(Window, nullptr, FALSE);
}

void Fire(TFlatButtonWindow& Data)
{
    if (Data.Owner().OnClick)
        Data.Owner().OnClick();
}

} // namespace

namespace {

LRESULT OnPaint(HWND Window, const TFlatButtonWindow& Data)
{
    PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
        const TFlatButton& Button = Data.Owner();
        PaintFlatButton(Canvas, Canvas.Size(), Button.State(), Button.Colours(), FaceBehindControls(),
                        Button.Caption(), Button.Font());
    });
    return 0;
}

TAnswer OnGetObject(HWND Window, TFlatButtonWindow& Data, WPARAM WParam, LPARAM LParam)
{
    if (!AsksForClient(LParam))
        return std::nullopt;
    const TFlatButton& Button = Data.Owner();
    return AccessibleObject(Window, WParam,
                            {ROLE_SYSTEM_PUSHBUTTON,
                             Utf16(Button.AccessibleName().empty() ? Button.Caption() : Button.AccessibleName()), {},
                             L"Press", [Window] {
                                 if (TFlatButtonWindow* Data = OurRecord<TFlatButtonWindow>(Window))
                                     Fire(*Data);
                             }});
}

LRESULT OnGetDlgCode(LPARAM LParam)
{
    // Enter and Escape come here, to do nothing, rather than to the window.
    if (const auto* Key = reinterpret_cast<const MSG*>(LParam);
        Key && Key->message == WM_KEYDOWN && (Key->wParam == VK_RETURN || Key->wParam == VK_ESCAPE))
        return DLGC_WANTMESSAGE | DLGC_BUTTON;
    return DLGC_BUTTON;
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
    default:
        // The pointer, Space and the focus, through the press rule every control shares.
        return AnswerClickable(Window, Data.UnderPointer, Data.Press, Message, WParam, LParam,
                               [&Data] { Fire(Data); });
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
    const auto* Data = OurRecord<TFlatButtonWindow>(Window);
    return FlatButtonState(::IsWindowEnabled(Window) != FALSE, Data->Press.Down(), Data->UnderPointer,
                           ::GetFocus() == Window);
}

void TFlatButton::Repaint()
{
    Redraw(AsHwnd(Handle()));
}
