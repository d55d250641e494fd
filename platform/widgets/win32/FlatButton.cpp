/*
 * Gives a flat button its window. Painting goes from the window's record to the button for state,
 * colours, caption and font, and State() goes back to the record and to Windows, so the state is
 * worked out afresh at each paint.
 */
#include "platform/widgets/FlatButton.h"

#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

namespace {

using TFlatButtonWindow = TClickableRecord<TFlatButton>;

TAnswer FlatButtonAnswer(HWND Window, TFlatButtonWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
            const TFlatButton& Button = Data.Owner();
            PaintFlatButton(Canvas, Canvas.Size(), Button.State(), Button.Colours(), FaceBehindControls(),
                            Button.Caption(), Button.Font());
        });
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return AnswerClickable(Window, Data, Message, WParam, LParam);
    }
}

const TWindowClass FlatButtonClass{L"QuorvelZaraduFlatButton",
                                   WindowProcedure<AnswerOrDefault<TFlatButtonWindow, FlatButtonAnswer>>};

} // namespace

TFlatButton::TFlatButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    // The caption also becomes the window's text, but the face is drawn from Caption().
    Adopt(CreateChild(Owner, FlatButtonClass.Registered(), ClickableStyle(Behaviour), Caption,
                      std::make_unique<TFlatButtonWindow>(*this), Font()));
}

TFlatButtonState TFlatButton::State() const
{
    const HWND Window = AsHwnd(Handle());
    const auto* Data = OurRecord<TFlatButtonWindow>(Window);
    // Pressed and under-pointer come from the record; enabled and focused are Windows' own
    // answers.
    return FlatButtonState(::IsWindowEnabled(Window) != FALSE, Data->Press.Down(), Data->UnderPointer,
                           ::GetFocus() == Window);
}

// Marks the window as stale without erasing it; the drawing comes with a later WM_PAINT, so
// several calls in a row can end in one paint.
void TFlatButton::Repaint()
{
    ::InvalidateRect(AsHwnd(Handle()), nullptr, FALSE);
}
