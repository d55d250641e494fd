/*
 * Makes the child window that closes a form and answers its messages. Painting is done here from
 * the record's pressed state; apart from background erasing, the rest goes to the shared clickable
 * handling. Firing posts WM_CLOSE to the parent, so the form closes after the current message is
 * done, not inside it.
 */
#include "platform/widgets/win32/CloseBox.h"

#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

namespace {

class TCloseBoxWindow : public TClickableWindow {
public:
    TCloseBoxWindow() : TClickableWindow(CloseBoxBehaviour, nullptr) {}
    // The close box closes its form.
    void Fire(HWND Box) override { ::PostMessageW(::GetParent(Box), WM_CLOSE, 0, 0); }
    [[nodiscard]] TAccessibleFacts Facts() const override { return CloseBoxFacts(Press.Down()); }
};

TAnswer CloseBoxAnswer(HWND Window, TCloseBoxWindow& Box, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) { PaintCloseBox(Canvas, Canvas.Size(), Box.Press.Down()); });
        return 0;
    case WM_ERASEBKGND:
        // Nonzero tells Windows the background is dealt with, so nothing is cleared ahead of the
        // buffered paint.
        return 1;
    default:
        return AnswerClickable(Window, Box, Message, WParam, LParam);
    }
}

} // namespace

const wchar_t CloseBoxClassName[] = L"QuorvelZaraduCloseBox";

HWND MakeCloseBox(HWND Form)
{
    static const TWindowClass Class{CloseBoxClassName, WindowProcedure<AnswerOrDefault<TCloseBoxWindow, CloseBoxAnswer>>};
    // Made at zero size: it stays unseen until the caller places it, as TForm's constructor does.
    return MadeOrEnd(::CreateWindowExW(0, Class.Registered(), L"Close window", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Form,
                                       nullptr, ::GetModuleHandleW(nullptr), new TCloseBoxWindow),
                     CloseBoxClassName);
}
