/*
 * Draws a form's text label in its own child window and keeps that window in step with the TLabel.
 * The constructor gives the window a record of the label, and LabelAnswer reads caption, font and
 * wrapping back through it at each paint, so a setter stores its value and then invalidates. Mouse
 * hits pass through, and screen readers are told of static text.
 */
#include "platform/widgets/Label.h"

#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

namespace {

using TLabelWindow = TControlRecord<TLabel>;

TAnswer LabelAnswer(HWND Window, TLabelWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    const TLabel& Label = Data.Owner();
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
            const TSize Size = Canvas.Size();
            Canvas.FillRect({0, 0, Size.Width, Size.Height}, FaceBehindControls());
            PaintLabel(Canvas, Size, Label.Caption(), Label.Font(), ::IsWindowEnabled(Window) != FALSE, Label.WordWrap());
        });
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased: WM_PAINT fills the whole area itself, and a separate
        // erase could flicker.
        return 1;
    case WM_NCHITTEST:
        return HTTRANSPARENT; // clicks go to the form beneath
    case WM_GETOBJECT:
        if (AsksForClient(LParam))
            return AccessibleObject(Window, WParam, {ROLE_SYSTEM_STATICTEXT, Utf16(Label.Caption()), {}, {}, {}, {}});
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

const TWindowClass LabelClass{L"QuorvelZaraduLabel", WindowProcedure<AnswerOrDefault<TLabelWindow, LabelAnswer>>};

} // namespace

TLabel::TLabel(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    Adopt(CreateChild(Owner, LabelClass.Registered(), 0, Caption, std::make_unique<TLabelWindow>(*this), Font()));
}

void TLabel::SetCaption(const std::string& Caption)
{
    // Painting and screen readers take the caption from FCaption, so the window's own text is a
    // second copy to keep equal.
    FCaption = Caption;
    ::SetWindowTextW(AsHwnd(Handle()), Utf16(Caption).c_str());
    ::InvalidateRect(AsHwnd(Handle()), nullptr, FALSE);
    FitToText();
}

void TLabel::SetWordWrap(bool WordWrap)
{
    FWordWrap = WordWrap;
    ::InvalidateRect(AsHwnd(Handle()), nullptr, FALSE);
}

