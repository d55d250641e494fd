/*
 * Shows a clickable link on a form and opens its address through the shell. WebLabelAnswer handles
 * painting and erasing and leaves the other messages to AnswerClickable, which updates the press
 * rule and the hover flag in the window's record and asks for redraws; the next paint reads both
 * back through State.
 */
#include "platform/widgets/WebLabel.h"

#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

#include <shellapi.h>

namespace {

using TWebLabelWindow = TClickableRecord<TWebLabel>;

TAnswer WebLabelAnswer(HWND Window, TWebLabelWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT:
        PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
            const TSize Size = Canvas.Size();
            const TWebLabel& Label = Data.Owner();
            Canvas.FillRect({0, 0, Size.Width, Size.Height}, FaceBehindControls());
            // Focus is asked for at paint time; AnswerClickable redraws on WM_SETFOCUS and
            // WM_KILLFOCUS, which keeps the drawn focus current.
            PaintWebLabel(Canvas, Size, Label.Caption(), Label.Font(), Label.State(), ::GetFocus() == Window);
        });
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return AnswerClickable(Window, Data, Message, WParam, LParam);
    }
}

const TWindowClass WebLabelClass{L"QuorvelZaraduWebLabel", WindowProcedure<AnswerOrDefault<TWebLabelWindow, WebLabelAnswer>>,
                                 IDC_HAND};

} // namespace

TWebLabel::TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url)
    : TControl(Owner)
    , FCaption(Caption)
    , FUrl(Url)
{
    Adopt(CreateChild(Owner, WebLabelClass.Registered(), ClickableStyle(Behaviour), Caption,
                      std::make_unique<TWebLabelWindow>(*this), Font()));
    SetHint(HintFor(Url));
}

TWebLabelState TWebLabel::State() const
{
    const auto* Data = OurRecord<TWebLabelWindow>(AsHwnd(Handle()));
    // The press is tested first, so a link both pressed and under the pointer shows as Pressed.
    if (Data->Press.Down())
        return TWebLabelState::Pressed;
    return Data->UnderPointer ? TWebLabelState::Hover : TWebLabelState::Normal;
}

void TWebLabel::Open() const
{
    // In a normal window, with no owner; a failure is not reported.
    StartCom(); // the shell's handlers may be COM objects
    // Looked up once; if that fails, later calls open nothing either.
    static const auto Execute = LibraryFunction<decltype(::ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (Execute)
        Execute(nullptr, L"open", Utf16(FUrl).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
