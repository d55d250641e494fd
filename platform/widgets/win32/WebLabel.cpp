#include "platform/widgets/WebLabel.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

namespace {

// What the window of a link tracks beside the link.
struct TWebLabelWindow : TWindowData {
    explicit TWebLabelWindow(TWebLabel& Label) : Label(&Label) {}
    TWebLabel* Label;
    bool UnderPointer = false;
    bool Pressed = false;
};

} // namespace

LRESULT CALLBACK WindowClasses::WebLabelProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    auto* Data = WindowData<TWebLabelWindow>(Window);
    if (!Data)
        return ::DefWindowProcW(Window, Message, WParam, LParam);
    RECT Area;
    ::GetClientRect(Window, &Area);
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
            const TSize Size = Canvas.Size();
            Canvas.FillRect({0, 0, Size.Width, Size.Height}, FaceBehindControls());
            PaintWebLabel(Canvas, Size, Data->Label->Caption(), Data->Label->Font(),
                          Data->Label->State(), ::GetFocus() == Window);
        });
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        // A link to its address, whose action opens it.
        if (AsksForClient(LParam))
            return AccessibleObject(Window, WParam,
                                    {ROLE_SYSTEM_LINK, Utf16(Data->Label->Caption()), Utf16(Data->Label->Url()),
                                     L"Jump", [Data] { Data->Label->Open(); }});
        break;
    case WM_MOUSEMOVE:
        if (PointerEntered(Window, Data->UnderPointer))
            ::InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_MOUSELEAVE:
        Data->UnderPointer = false;
        ::InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Enter comes here, to open the link, rather than to the window.
        if (const auto* Key = reinterpret_cast<const MSG*>(LParam);
            Key && Key->message == WM_KEYDOWN && Key->wParam == VK_RETURN)
            return DLGC_WANTMESSAGE;
        return 0;
    case WM_KEYDOWN:
        // Enter opens the link on its press, Space on its release, as buttons do.
        if (WParam == VK_RETURN) {
            Data->Label->Open();
        } else if (WParam == VK_SPACE && !Data->Pressed) {
            Data->Pressed = true;
            ::InvalidateRect(Window, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        if (WParam == VK_SPACE && Data->Pressed) {
            Data->Pressed = false;
            ::InvalidateRect(Window, nullptr, FALSE);
            Data->Label->Open();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(Window);
        ::SetCapture(Window);
        Data->Pressed = true;
        ::InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (Data->Pressed) {
            Data->Pressed = false;
            ::ReleaseCapture();
            ::InvalidateRect(Window, nullptr, FALSE);
            const POINT At{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
            if (::PtInRect(&Area, At))
                Data->Label->Open();
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (Data->Pressed) {
            Data->Pressed = false;
            ::InvalidateRect(Window, nullptr, FALSE);
        }
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(Window, Message, WParam, LParam);
}

TWebLabel::TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url)
    : TControl(Owner)
    , FCaption(Caption)
    , FUrl(Url)
{
    // A tab stop: the keyboard reaches the link too.
    Adopt(CreateChild(Owner, WindowClasses::WebLabel, WS_TABSTOP, Caption, std::make_unique<TWebLabelWindow>(*this),
                      Font()));
    SetHint(HintFor(Url));
}

TWebLabelState TWebLabel::State() const
{
    const auto* Data = WindowData<TWebLabelWindow>(AsHwnd(Handle()));
    if (Data->Pressed)
        return TWebLabelState::Pressed;
    return Data->UnderPointer ? TWebLabelState::Hover : TWebLabelState::Normal;
}

void TWebLabel::Open() const
{
    // In a normal window, with no owner; a failure is not reported.
    StartCom(); // the shell's handlers may be COM objects
    static const auto Execute = LibraryFunction<decltype(::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (Execute)
        Execute(nullptr, L"open", Utf16(FUrl).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
