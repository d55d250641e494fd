#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/CloseBox.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

namespace {

// The close box's own state.
struct TCloseBoxWindow : TWindowRecord {
    TCloseBoxWindow() : TWindowRecord(TWindowKind::CloseBox) {}
    TPressRule Press{TPressTarget::CloseBox};
};

} // namespace

TWindowRecord* NewCloseBoxRecord()
{
    return new TCloseBoxWindow;
}

namespace {

// The close box closes its form.
void CloseForm(HWND Box)
{
    ::PostMessageW(::GetParent(Box), WM_CLOSE, 0, 0);
}

TAnswer CloseBoxAnswer(HWND Window, TCloseBoxWindow& Box, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) { PaintCloseBox(Canvas, Canvas.Size(), Box.Press.Down()); });
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETOBJECT:
        // Not "Close": the main window has a button of that name.
        if (AsksForClient(LParam))
            return AccessibleObject(Window, WParam,
                                    {ROLE_SYSTEM_PUSHBUTTON, L"Close window", {}, L"Press", [Window] { CloseForm(Window); }});
        return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // Pressed without taking the focus from whatever has it.
        FeedPress(Window, Box.Press, Message, WParam, LParam, [Window] { CloseForm(Window); });
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace

LRESULT CALLBACK WindowClasses::CloseBoxProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    return AnswerOrDefault<TCloseBoxWindow, CloseBoxAnswer>(Window, Message, WParam, LParam);
}
