#include "platform/widgets/WebLabel.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

namespace {

// What the window of a link tracks beside the link.
struct TWebLabelWindow {
    TWebLabel* Label;
    HWND Hint = nullptr;
    bool UnderPointer = false;
    bool Pressed = false;
};

// The link's own hint, shown whatever the window's hint setting, on two lines.
HWND MakeHint(HWND Window, const std::string& Text)
{
    const HWND Hint = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    std::wstring Lines = Utf16(Text);
    for (std::size_t At = Lines.find(L'\n'); At != std::wstring::npos; At = Lines.find(L'\n', At + 2))
        Lines.insert(At, 1, L'\r');
    TOOLINFOW Tool{};
    Tool.cbSize = sizeof(Tool);
    Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Tool.hwnd = Window;
    Tool.uId = reinterpret_cast<UINT_PTR>(Window);
    Tool.lpszText = Lines.data();
    ::SendMessageW(Hint, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    // A width makes the hint break at its line breaks.
    ::SendMessageW(Hint, TTM_SETMAXTIPWIDTH, 0, 600);
    return Hint;
}

} // namespace

LRESULT CALLBACK WindowClasses::WebLabelProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    auto* Data = UserData<TWebLabelWindow>(Window);
    if (!Data)
        return ::DefWindowProcW(Window, Message, WParam, LParam);
    RECT Area;
    ::GetClientRect(Window, &Area);
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](HWND, TGdiCanvas& Canvas) {
            // Transparent on the form's face.
            Canvas.FillRect({0, 0, Area.right, Area.bottom}, SystemColours::clBtnFace);
            PaintWebLabel(Canvas, {Area.right, Area.bottom}, Data->Label->Caption(), Data->Label->Font(),
                          Data->Label->State());
        });
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (!Data->UnderPointer) {
            Data->UnderPointer = true;
            TRACKMOUSEEVENT Track{sizeof(Track), TME_LEAVE, Window, 0};
            ::TrackMouseEvent(&Track);
            ::InvalidateRect(Window, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSELEAVE:
        Data->UnderPointer = false;
        ::InvalidateRect(Window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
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
                // In a normal window, with no owner; a failure is not reported.
                ::ShellExecuteW(nullptr, L"open", Utf16(Data->Label->Url()).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (Data->Pressed) {
            Data->Pressed = false;
            ::InvalidateRect(Window, nullptr, FALSE);
        }
        return 0;
    case WM_NCDESTROY:
        if (Data->Hint)
            ::DestroyWindow(Data->Hint);
        delete Data;
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        break;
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
    auto* Data = new TWebLabelWindow{this};
    const HWND Window = CreateChild(Owner, WindowClasses::WebLabel, 0, Caption, Data, Font());
    Data->Hint = MakeHint(Window, Hint());
    Adopt(Window);
}

TWebLabelState TWebLabel::State() const
{
    const auto* Data = UserData<TWebLabelWindow>(AsHwnd(Handle()));
    if (Data->Pressed)
        return TWebLabelState::Pressed;
    return Data->UnderPointer ? TWebLabelState::Hover : TWebLabelState::Normal;
}
