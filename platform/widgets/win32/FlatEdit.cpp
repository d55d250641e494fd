#include "platform/widgets/FlatEdit.h"

#include "platform/core/Utf8.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/common/TextLimit.h"
#include "platform/widgets/win32/Accessible.h"
#include "platform/widgets/win32/GdiCanvas.h"
#include "platform/widgets/win32/Handles.h"
#include "platform/widgets/win32/Win32.h"

#include <commctrl.h>

#include <optional>

namespace {

// What the subclassed edit control tracks beside the field.
struct TFlatEditWindow : TControlRecord<TFlatEdit> {
    explicit TFlatEditWindow(TFlatEdit& Edit) : TControlRecord(Edit) {}

    // A flat field is as high as its font asks at the scale, whatever its
    // bounds say: a line of the scaled font, whose whole device pixels need
    // one more of the layout's at a fractional scale.
    [[nodiscard]] TRect LayoutPlace(TDpiScale Scale) const override
    {
        const int Height =
            FlatEditHeight(TextCellHeight(Font, Scale)) + (Scale.Dpi % TDpiScale::Base != 0 ? 1 : 0);
        return {Place.Left, Place.Top, Place.Width, Height};
    }

    bool UnderPointer = false;
    wchar_t HighSurrogate = 0; // the first half of a character typed in two messages
    bool OwnChange = false;    // while the program itself sets or replaces the text
};

// Sets the window's text, or replaces its selection, as the program itself:
// the field's limit is not asked.
LRESULT OwnChange(HWND Window, TFlatEditWindow& Data, UINT Message, WPARAM WParam, const std::wstring& Text)
{
    const bool Was = Data.OwnChange;
    Data.OwnChange = true;
    const LRESULT Result = ::SendMessageW(Window, Message, WParam, reinterpret_cast<LPARAM>(Text.c_str()));
    Data.OwnChange = Was;
    return Result;
}

TFlatEditWindow* EditData(HWND Window)
{
    return OurRecord<TFlatEditWindow>(Window);
}

// Where the text goes: inside the frame, in the window's device pixels.
TRect TextArea(HWND Window)
{
    const TLayout Layout = LayoutOf(Window);
    return Layout.Device(TRect{0, 0, Layout.Size.Width, Layout.Size.Height}.Deflated(FlatEditMetrics::FrameWidth));
}

std::wstring WindowText(HWND Window)
{
    std::wstring Text(static_cast<std::size_t>(::GetWindowTextLengthW(Window)) + 1, L'\0');
    Text.resize(static_cast<std::size_t>(::GetWindowTextW(Window, Text.data(), static_cast<int>(Text.size()))));
    return Text;
}

bool IsFlatEdit(HWND Window)
{
    const TWindowRecord* Record = RecordIfOurs(Window);
    return dynamic_cast<const TFlatEditWindow*>(Record) != nullptr;
}

BOOL CALLBACK RedrawIfFlatEdit(HWND Child, LPARAM)
{
    if (IsFlatEdit(Child))
        ::RedrawWindow(Child, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
    return TRUE;
}

// Whether a field lights up depends on which flat field has the focus
// anywhere, so a change of focus or pointer redraws them all.
void RedrawFlatEdits(HWND Form)
{
    ::EnumChildWindows(Form, GuardedHook<RedrawIfFlatEdit>, 0);
}

// Inserts what of a user's text fits, as the classic edit control's limit
// would; refuses with a beep when nothing does.
void InsertFitting(HWND Window, TFlatEditWindow& Data, const std::wstring& Typed)
{
    DWORD Start = 0, End = 0;
    ::SendMessageW(Window, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    const std::wstring Text = WindowText(Window);
    const std::wstring Kept = Text.substr(0, Start) + Text.substr(std::min<std::size_t>(End, Text.size()));
    const std::optional<std::string> Fits =
        FitInsertion(Utf8(Typed),
                     CharacterCount(Utf8(Kept)),
                     static_cast<std::size_t>(std::max(0, Data.Owner().MaxLength())));
    if (!Fits) {
        ::MessageBeep(MB_OK);
        return;
    }
    OwnChange(Window, Data, EM_REPLACESEL, TRUE, Utf16(*Fits));
}

// A text set from outside the program (another program, a screen reader's
// set-value) is held to the limit as a paste over the whole text is.
LRESULT SetFittingText(HWND Window, const TFlatEditWindow& Data, WPARAM WParam, LPARAM LParam)
{
    const auto* Set = reinterpret_cast<const wchar_t*>(LParam);
    const std::optional<std::string> Fits =
        FitInsertion(Utf8(Set ? std::wstring(Set) : std::wstring()), 0,
                     static_cast<std::size_t>(std::max(0, Data.Owner().MaxLength())));
    const std::wstring Text = Utf16(Fits.value_or(std::string()));
    return ::DefSubclassProc(Window, WM_SETTEXT, WParam, reinterpret_cast<LPARAM>(Text.c_str()));
}

std::wstring ClipboardText(HWND Window)
{
    const TOpenClipboard Clipboard(Window);
    if (!Clipboard.Opened())
        return {};
    const TGlobalLock<const wchar_t> Text(::GetClipboardData(CF_UNICODETEXT));
    return Text.Get() ? std::wstring(Text.Get()) : std::wstring();
}

LRESULT OnNcCalcSize(HWND Window, WPARAM WParam, LPARAM LParam)
{
    // The frame, one line and two pixels of background, lies outside the text.
    auto* Area = WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(LParam)->rgrc[0] : reinterpret_cast<RECT*>(LParam);
    const TRect Inner = TextArea(Window);
    const TSize Outer = LayoutOf(Window).DeviceSize();
    Area->left += Inner.Left;
    Area->top += Inner.Top;
    Area->right -= Outer.Width - Inner.Right();
    Area->bottom -= Outer.Height - Inner.Bottom();
    return 0;
}

LRESULT OnNcPaint(HWND Window, const TFlatEditWindow& Data)
{
    const TWindowDc Dc(Window, true);
    const TLayout Layout = LayoutOf(Window);
    const TRect Inner = TextArea(Window);
    ::ExcludeClipRect(Dc.Get(), Inner.Left, Inner.Top, Inner.Right(), Inner.Bottom());
    TGdiCanvas Canvas(Dc.Get(), Layout);
    PaintFlatEditFrame(Canvas, Layout.Size, Data.Owner().Lit(), Data.Owner().Colours());
    return 0;
}

LRESULT OnColours(HWND Window, const TFlatEditWindow& Data, WPARAM WParam)
{
    // The text's background, lit or not; disabled, the text is grey.
    const TColor Background = FlatEditBackground(Data.Owner().Lit(), Data.Owner().Colours());
    const auto Dc = reinterpret_cast<HDC>(WParam);
    ::SetBkColor(Dc, ToColorRef(Background));
    ::SetTextColor(Dc, ToColorRef(FlatEditTextColour(::IsWindowEnabled(Window) != FALSE)));
    return reinterpret_cast<LRESULT>(SolidBrush(Background));
}

LRESULT OnFocus(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    const LRESULT Result = ::DefSubclassProc(Window, Message, WParam, LParam);
    RedrawFlatEdits(::GetParent(Window));
    // Focus moving between two forms' fields: the other form's too.
    if (const HWND Other = reinterpret_cast<HWND>(WParam); Other && ::GetParent(Other) != ::GetParent(Window))
        RedrawFlatEdits(::GetParent(Other));
    return Result;
}

// A character the user typed goes in as far as the limit lets it; one
// beyond the basic plane comes in two messages.
TAnswer OnChar(HWND Window, TFlatEditWindow& Data, WPARAM WParam)
{
    const auto Typed = static_cast<wchar_t>(WParam);
    if (Typed == 1) // Ctrl+A, handled on its key: no beep
        return 0;
    // Ctrl+Backspace comes as 0x7F, which the classic edit control would put
    // in as a box; it stands for no character here.
    if (Typed == 0x7F)
        return 0;
    if (Typed < L' ')
        return std::nullopt; // Backspace and the editing shortcuts
    if (IS_HIGH_SURROGATE(Typed)) {
        Data.HighSurrogate = Typed;
        return 0;
    }
    std::wstring Character(1, Typed);
    if (IS_LOW_SURROGATE(Typed) && Data.HighSurrogate)
        Character.insert(Character.begin(), Data.HighSurrogate);
    Data.HighSurrogate = 0;
    InsertFitting(Window, Data, Character);
    return 0;
}

TAnswer FlatEditAnswer(HWND Window, TFlatEditWindow& Data, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_NCCALCSIZE:
        return OnNcCalcSize(Window, WParam, LParam);
    case WM_NCPAINT:
        return OnNcPaint(Window, Data);
    case WM_NCHITTEST:
        // The frame is the field's too: the pointer on it lights the field.
        return HTCLIENT;
    case WM_GETOBJECT:
        // An editable text, named as the program names it ("Lives", "Coins").
        if (AsksForClient(LParam))
            return AccessibleObject(Window, WParam, {0, Utf16(Data.Owner().AccessibleName()), {}, {}, {}, {}});
        return std::nullopt;
    case WM_QZ_COLOURS:
        return OnColours(Window, Data, WParam);
    case WM_MOUSEMOVE:
        if (PointerEntered(Window, Data.UnderPointer))
            RedrawFlatEdits(::GetParent(Window));
        return std::nullopt;
    case WM_MOUSELEAVE:
        Data.UnderPointer = false;
        RedrawFlatEdits(::GetParent(Window));
        return std::nullopt;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return OnFocus(Window, Message, WParam, LParam);
    case WM_KEYDOWN:
        // Ctrl+A selects everything, as it does on the other desktops.
        if (WParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
            ::SendMessageW(Window, EM_SETSEL, 0, -1);
            return 0;
        }
        return std::nullopt;
    case WM_CHAR:
    case WM_IME_CHAR:
        return OnChar(Window, Data, WParam);
    case WM_PASTE:
        // No text on the clipboard (a picture, or nothing): the system's own
        // edit control changes nothing, and the selected value stays.
        if (const std::wstring Text = ClipboardText(Window); !Text.empty())
            InsertFitting(Window, Data, Text);
        return 0;
    // Text that comes by message, from the program or from outside it.
    case WM_SETTEXT:
        if (Data.OwnChange)
            return std::nullopt;
        return SetFittingText(Window, Data, WParam, LParam);
    case EM_REPLACESEL:
        if (Data.OwnChange)
            return std::nullopt;
        InsertFitting(Window, Data, LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"");
        return 0;
    default:
        return std::nullopt;
    }
}

LRESULT CALLBACK FlatEditProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR, DWORD_PTR)
{
    if (TFlatEditWindow* Data = EditData(Window))
        if (const TAnswer Answer = FlatEditAnswer(Window, *Data, Message, WParam, LParam))
            return *Answer;
    return ::DefSubclassProc(Window, Message, WParam, LParam);
}

} // namespace

TFlatEdit::TFlatEdit(TForm& Owner)
    : TControl(Owner)
{
    // The system's edit control does the editing; the frame and the limit are ours.
    const HWND Window = CreateChild(Owner, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, "",
                                    std::make_unique<TFlatEditWindow>(*this), Font());
    Subclass(Window, SubclassProcedure<FlatEditProc>);
    // The frame is asked for again now that the subclass reserves it.
    ::SetWindowPos(Window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    ::SendMessageW(Window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    Adopt(Window);
}

std::string TFlatEdit::Text() const
{
    const std::wstring Text = WindowText(AsHwnd(Handle()));
    return Utf8(Text);
}

void TFlatEdit::SetText(const std::string& Text)
{
    // A text the program sets is not cut.
    const HWND Window = AsHwnd(Handle());
    if (TFlatEditWindow* Data = EditData(Window))
        OwnChange(Window, *Data, WM_SETTEXT, 0, Utf16(Text));
}

void TFlatEdit::SelectAll()
{
    ::SendMessageW(AsHwnd(Handle()), EM_SETSEL, 0, -1);
}

bool TFlatEdit::Lit() const
{
    const HWND Window = AsHwnd(Handle());
    const HWND Focus = ::GetFocus();
    const TFlatEditWindow* Data = EditData(Window);
    return FlatEditLit(Focus == Window, Data && Data->UnderPointer, IsFlatEdit(Focus));
}

void TFlatEdit::Repaint()
{
    ::RedrawWindow(AsHwnd(Handle()), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}
