#include "platform/widgets/Button.h"

#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>

namespace {

// The button answers its own clicks, which its form hands back to it.
// Enter presses the focused button as Space does; the dialog manager would
// otherwise send it to the window's default button, which there is none of.
LRESULT CALLBACK ButtonProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR)
{
    switch (Message) {
    case WM_QZ_CLICKED:
        if (const auto* Record = OurRecord<TControlRecord<TButton>>(Window); Record && Record->Owner().OnClick)
            Record->Owner().OnClick();
        return 0;
    case WM_GETDLGCODE:
        if (const auto* Key = reinterpret_cast<const MSG*>(LParam);
            Key && Key->message == WM_KEYDOWN && Key->wParam == VK_RETURN)
            return DLGC_WANTMESSAGE | ::DefSubclassProc(Window, Message, WParam, LParam);
        break;
    case WM_KEYDOWN:
        if (WParam == VK_RETURN) {
            ::SendMessageW(Window, BM_CLICK, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return ::DefSubclassProc(Window, Message, WParam, LParam);
}

} // namespace

TButton::TButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    const HWND Window = CreateChild(Owner, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, Caption,
                                    std::make_unique<TControlRecord<TButton>>(*this), Font());
    Subclass(Window, SubclassProcedure<ButtonProc>);
    Adopt(Window);
}
