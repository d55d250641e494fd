#pragma once

#include "platform/core/Utf16.h"
#include "platform/widgets/Types.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/PressRule.h"
#include "platform/widgets/win32/GdiCanvas.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <windows.h>

#include <commctrl.h>

class TControl;
class TForm;

// What the Win32 back end's files share: text at the edge (UTF-8 inside,
// UTF-16 at every call, see Utf16.h), GDI objects made once, the program's pictures, and
// the window classes of our own controls.
//
// ---- When Windows refuses -------------------------------------------------------
// One rule for every call of the back end that can fail:
// - The program ends, with a message box that names what was refused, when
//   a window cannot be what the program is made of: a window class, a
//   window, a control's window procedure (SetWindowSubclass: without it a
//   field has no limit and a button no click). See WindowSystemFailed.
// - The error display shows it, as any failure of a user's action, when
//   what the user asked for cannot be done: the file dialog failing for
//   any reason but a Cancel (CommDlgExtendedError). It is thrown, and the
//   entry's guard hands it on.
// - It is done without, silently, when something else serves: a font that
//   cannot be made gives way to the system's (the text is still drawn),
//   a paint buffer to painting straight on the screen (it may flicker), a
//   brush to the system's white. These come in painting, again and again: an
//   error box from a paint would bring the next paint, and the next box.

[[nodiscard]] constexpr COLORREF ToColorRef(TColor Colour)
{
    return RGB(Colour.Red, Colour.Green, Colour.Blue);
}

// A font by the name the windows ask for, its height in device pixels; GDI's
// font mapper falls back to the closest face the system has. Aliased fonts
// draw without smoothing. Kept for the life of the program.
[[nodiscard]] HFONT FontHandle(const TFont& Font, bool Aliased = false);
// The font that draws Font at Scale: its height scaled; a face that exists
// only as bitmaps (MS Sans Serif) has no scaled size, and gives way to the
// largest Tahoma whose text takes no more room than the bitmap face's would,
// scaled, so that every text still fits where it fitted.
[[nodiscard]] TFont DeviceFont(const TFont& Font, TDpiScale Scale);
// The height of a line of the font's text at Scale, its ascent plus descent,
// and the width of a text, both in the layout's pixels that cover them.
[[nodiscard]] int TextCellHeight(const TFont& Font, TDpiScale Scale = {});
[[nodiscard]] int TextWidth(const TFont& Font, const std::string& Text, TDpiScale Scale = {});

// ---- Dots per inch ---------------------------------------------------------------
// The program is aware of each monitor's dots per inch: every size of the
// layout is scaled by the program. The calls that tell a window's dots per
// inch came with Windows 10; they are looked up, not imported, so that the
// program still starts on older Windows, where the system's serves.
[[nodiscard]] TDpiScale SystemScale();
[[nodiscard]] TDpiScale MonitorScale(HWND Window);
// The scale that Window's form lays out at, or the system's.
[[nodiscard]] TDpiScale FormScale(HWND Window);

// Where a control's window sits in its form, in the layout's pixels, and
// its font, both kept in its record (below). Each moves the window and sets
// its font at its form's scale.
void PlaceChild(HWND Child, const TRect& InForm);
void SetChildFont(HWND Child, const TFont& Font);
// Places every child of Form again, each as its record decides, after the
// form's scale changed.
void RescaleChildren(HWND Form);
// How one of our windows maps the layout's pixels to its own.
[[nodiscard]] TLayout LayoutOf(HWND Window);
// A solid brush of one colour, kept for the life of the program.
[[nodiscard]] HBRUSH SolidBrush(TColor Colour);
// A picture of the program's resources by its name, as an icon of Size pixels.
[[nodiscard]] HICON PictureIcon(const std::string& Resource, TSize Size);
[[nodiscard]] TSize PictureSize(const std::string& Resource);

// The window classes of our own windows, registered once at start-up.
namespace WindowClasses {
// Each class's window procedure lives beside the control it serves.
LRESULT CALLBACK FormProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK CloseBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK FlatButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK LabelProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK WebLabelProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ImageProc(HWND, UINT, WPARAM, LPARAM);

constexpr wchar_t Form[] = L"QuorvelZaraduForm";
constexpr wchar_t CloseBox[] = L"QuorvelZaraduCloseBox";
constexpr wchar_t FlatButton[] = L"QuorvelZaraduFlatButton";
constexpr wchar_t Label[] = L"QuorvelZaraduLabel";
constexpr wchar_t WebLabel[] = L"QuorvelZaraduWebLabel";
constexpr wchar_t Image[] = L"QuorvelZaraduImage";
void RegisterAll();
} // namespace WindowClasses

// ---- One record per window -------------------------------------------------------
enum class TWindowKind { Form, CloseBox, Button, FlatButton, FlatEdit, Label, WebLabel, Image };

// Everything one of our windows keeps, in one place, its user data: its
// kind, the control it serves, where it sits in its form, its font, the name
// screen readers read, and what each kind tracks besides (the pointer over
// it, a press), in a record of a derived type.
//
// It is bound as Windows makes the window: at WM_NCCREATE, from the
// creation parameter, for our own window classes; for the system's (an edit
// field, a push button), whose creation messages are the system's alone,
// before any message of ours reaches it. The window owns it: it goes with
// the window, at WM_NCDESTROY, through the procedure wrappers below.
class TWindowRecord {
public:
    explicit TWindowRecord(TWindowKind Kind, TControl* Control = nullptr) : Kind(Kind), Control(Control) {}
    virtual ~TWindowRecord() = default;
    TWindowRecord(const TWindowRecord&) = delete;
    TWindowRecord& operator=(const TWindowRecord&) = delete;

    const TWindowKind Kind;
    TControl* const Control; // none for a form and its close box
    TRect Place;             // in its form, in the layout's pixels
    TFont Font;
    std::string AccessibleName;

    // Where the window sits at Scale, in the layout's pixels: its place, or
    // what a control that sizes itself decides at that scale.
    [[nodiscard]] virtual TRect LayoutPlace(TDpiScale) const { return Place; }
};
// Binds Record to Window, which owns it from now on; called once per window.
void BindRecord(HWND Window, TWindowRecord* Record);
// Frees what Window keeps, now.
void FreeWindowData(HWND Window);
// The record of a window that is one of ours, as the type its procedure
// gave it; none before it is bound.
template <typename T>
[[nodiscard]] T* WindowData(HWND Window)
{
    static_assert(std::is_base_of_v<TWindowRecord, T>);
    return static_cast<T*>(reinterpret_cast<TWindowRecord*>(::GetWindowLongPtrW(Window, GWLP_USERDATA)));
}
// The record of any window: none unless it is one of ours (of our window
// classes, or a child of one of our forms).
[[nodiscard]] TWindowRecord* RecordOf(HWND Window);

// ---- Window procedures as one handler per message --------------------------------
// What a handler gives for a message: its answer, or none to leave the
// message to Windows.
using TAnswer = std::optional<LRESULT>;

// A window procedure over a window's data: Answer's answer, or Windows' own
// where it gives none or the window keeps no data yet.
template <typename TData, TAnswer (*Answer)(HWND, TData&, UINT, WPARAM, LPARAM)>
LRESULT AnswerOrDefault(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (TData* Data = WindowData<TData>(Window))
        if (const TAnswer Answered = Answer(Window, *Data, Message, WParam, LParam))
            return *Answered;
    return ::DefWindowProcW(Window, Message, WParam, LParam);
}

// A child window for a control of Owner, at the client area's corner until
// placed, in the control's font, keeping Record.
[[nodiscard]] HWND CreateChild(const TForm& Owner, const wchar_t* Class, DWORD Style, const std::string& Text,
                               std::unique_ptr<TWindowRecord> Record, const TFont& Font);

// Notes the pointer moving over a window (WM_MOUSEMOVE) and asks Windows for
// WM_MOUSELEAVE when it goes; true when it has just come over it.
bool PointerEntered(HWND Window, bool& UnderPointer);

// Feeds the shared press rule what a pointer, key or focus message means for
// a clickable control's window, and does what it answers; Fire runs the
// control's action. Other messages are none of the rule's.
void FeedPress(HWND Window, TPressRule& Rule, UINT Message, WPARAM WParam, LPARAM LParam,
               const std::function<void()>& Fire);

// A hint for a window, shown while the pointer rests on it, in place of the
// one it had; one hint window per form shows them all.
void SetWindowHint(HWND Window, const std::string& Text);
// Window's hint as set, or none.
[[nodiscard]] std::string WindowHint(HWND Window);
// Window's hint, none now, as it goes.
void RemoveWindowHint(HWND Window);

// Ends the program with a message box naming what the window system refused
// (a window class, a window): nothing of the program works without them.
[[noreturn]] void WindowSystemFailed(const wchar_t* What);
// Window, unless it is none: then the program ends (see WindowSystemFailed).
HWND Made(HWND Window, const wchar_t* What);
// Gives Window the subclass procedure Proc, or ends the program.
void Subclass(HWND Window, SUBCLASSPROC Proc);

// ---- Nothing thrown crosses back into Windows (see Guard.h) -------------------
// GuardedCall<Proc>::Call has Proc's signature and calls it inside the guard.
template <auto Proc>
struct GuardedCall;
template <typename TResult, typename... TArgs, TResult(CALLBACK* Proc)(TArgs...)>
struct GuardedCall<Proc> {
    static TResult CALLBACK Call(TArgs... Args) noexcept
    {
        return GuardEntry([&] { return Proc(Args...); });
    }
};
// A hook procedure of ours, as Windows is given it.
template <auto Proc>
inline constexpr auto GuardedHook = &GuardedCall<Proc>::Call;

// The window procedure of one of our window classes, as Windows is given it:
// guarded, and freeing what the window keeps as it goes.
template <WNDPROC Proc>
LRESULT CALLBACK WindowProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) noexcept
{
    if (Message == WM_NCCREATE)
        BindRecord(Window, static_cast<TWindowRecord*>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams));
    const LRESULT Result = GuardedCall<Proc>::Call(Window, Message, WParam, LParam);
    if (Message == WM_NCDESTROY)
        FreeWindowData(Window);
    return Result;
}

// A subclass procedure of ours (for a window of the system's classes), as
// Windows is given it: guarded, and removed with what the window keeps as
// the window goes.
template <SUBCLASSPROC Proc>
LRESULT CALLBACK SubclassProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                   DWORD_PTR Reference) noexcept
{
    const LRESULT Result = GuardedCall<Proc>::Call(Window, Message, WParam, LParam, Id, Reference);
    if (Message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(Window, &SubclassProcedure<Proc>, Id);
        FreeWindowData(Window);
    }
    return Result;
}

// ---- Libraries loaded when first needed ---------------------------------------
// The file dialog, opening a link and screen readers need system libraries
// (comdlg32, shell32, oleacc and COM) that a start-up never does: they are
// loaded at their first use, so that the program starts about as lean as a
// bare window. Function is the named export of Library, or none.
[[nodiscard]] FARPROC LibraryFunction(const wchar_t* Library, const char* Name);
template <typename TFunction>
[[nodiscard]] TFunction* LibraryFunction(const wchar_t* Library, const char* Name)
{
    return reinterpret_cast<TFunction*>(reinterpret_cast<void*>(LibraryFunction(Library, Name)));
}
// COM on the program's thread, begun at the first call (the shell, the file
// dialog and the accessible objects need it); true when it runs.
bool StartCom();
// Ends COM where StartCom began it.
void EndCom();

// The form whose window this is, or none.
[[nodiscard]] TForm* FormOf(HWND Window);

// Hands a message of the thread to its window, through the dialog manager of
// the window's form, so that Tab, Enter and Escape work as in any Windows window.
void Dispatch(MSG& Message);

// Sent by a form to a child that asks for WM_CTLCOLOR...: the child answers
// with its background brush (having set the colours on the device context
// in WParam), or 0 to take the form's face.
constexpr UINT WM_QZ_COLOURS = WM_APP + 1;
// Sent by a form to a push button of the system's that it heard was clicked
// (WM_COMMAND, BN_CLICKED): the button answers its own click.
constexpr UINT WM_QZ_CLICKED = WM_APP + 3;

// The window of a form or a control.
[[nodiscard]] inline HWND AsHwnd(void* Handle)
{
    return static_cast<HWND>(Handle);
}

// Paints a window through the shared canvas, double-buffered, in WM_PAINT;
// the canvas knows the window's layout (see LayoutOf).
template <typename TPaint>
void PaintBuffered(HWND Window, TPaint Paint);

// ---- Template -----------------------------------------------------------------

class TGdiCanvas;
void PaintBufferedWith(HWND Window, void (*Paint)(TGdiCanvas&, void*), void* Context);

template <typename TPaint>
void PaintBuffered(HWND Window, TPaint Paint)
{
    PaintBufferedWith(
        Window, [](TGdiCanvas& Canvas, void* Context) { (*static_cast<TPaint*>(Context))(Canvas); },
        &Paint);
}
