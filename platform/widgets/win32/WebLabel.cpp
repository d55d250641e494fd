#include "platform/widgets/WebLabel.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>
#include <shellapi.h>


namespace {

// What the window of a link tracks beside the link.
struct TWebLabelWindow : TControlRecord<TWebLabel> {
    explicit TWebLabelWindow(TWebLabel& Label) : TControlRecord(TWindowKind::WebLabel, Label) {}
    bool UnderPointer = false;
    TPressRule Press{TPressTarget::Link};
};

} // namespace

namespace {

LRESULT OnPaint(HWND Window, const TWebLabelWindow& Data)
{
    PaintBuffered(Window, [&](TGdiCanvas& Canvas) {
        const TSize Size = Canvas.Size();
        const TWebLabel& Label = Data.Owner();
        Canvas.FillRect({0, 0, Size.Width, Size.Height}, FaceBehindControls());
        PaintWebLabel(Canvas, Size, Label.Caption(), Label.Font(), Label.State(), ::GetFocus() == Window);
    });
    return 0;
}

TAnswer OnGetObject(HWND Window, const TWebLabelWindow& Data, WPARAM WParam, LPARAM LParam)
{
    // A link to its address, whose action opens it.
    if (!AsksForClient(LParam))
        return std::nullopt;
    const TWebLabel* Label = &Data.Owner();
    return AccessibleObject(Window, WParam,
                            {ROLE_SYSTEM_LINK, Utf16(Label->Caption()), Utf16(Label->Url()), L"Jump", [Window] {
                                 if (const TWebLabelWindow* Data = OurRecord<TWebLabelWindow>(Window))
                                     Data->Owner().Open();
                             }});
}

LRESULT OnGetDlgCode(LPARAM LParam)
{
    // Enter comes here, to open the link, rather than to the window.
    if (const auto* Key = reinterpret_cast<const MSG*>(LParam);
        Key && Key->message == WM_KEYDOWN && Key->wParam == VK_RETURN)
        return DLGC_WANTMESSAGE;
    return 0;
}

TAnswer WebLabelAnswer(HWND Window, TWebLabelWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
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
    default: {
        // The pointer, Enter, Space and the focus, through the press rule
        // every control shares: a click opens the link without taking the
        // focus, and the focus rectangle comes and goes with the focus.
        const TWebLabel* Label = &Data.Owner();
        return AnswerClickable(Window, Data.UnderPointer, Data.Press, Message, WParam, LParam,
                               [Label] { Label->Open(); });
    }
    }
}

} // namespace

LRESULT CALLBACK WindowClasses::WebLabelProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    return AnswerOrDefault<TWebLabelWindow, WebLabelAnswer>(Window, Message, WParam, LParam);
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
    const auto* Data = OurRecord<TWebLabelWindow>(AsHwnd(Handle()));
    if (Data->Press.Down())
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
