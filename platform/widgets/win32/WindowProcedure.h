#pragma once

#include "platform/widgets/Types.h"
#include "platform/widgets/common/DpiScale.h"
#include "platform/widgets/common/Guard.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <windows.h>

#include <commctrl.h>

class TControl;
class TForm;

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

// ---- Our window classes -----------------------------------------------------------
// A window class of ours, written beside the window it serves: its name,
// its procedure and its cursor. It is registered as its first window is made.
class TWindowClass {
public:
    TWindowClass(const wchar_t* Name, WNDPROC Procedure, LPCWSTR Cursor = IDC_ARROW)
        : Name(Name), FProcedure(Procedure), FCursor(Cursor)
    {
    }

    // The class's name, for making a window of it: registered first if it
    // is not yet, or the program ends (see WindowSystemFailed).
    [[nodiscard]] const wchar_t* Registered() const;

    const wchar_t* const Name;

private:
    WNDPROC FProcedure;
    LPCWSTR FCursor;
    mutable ATOM FAtom = 0;
};

// ---- One record per window -------------------------------------------------------
// Everything one of our windows keeps, in one place, its user data: the
// control it serves, where it sits in its form, its font, the name
// screen readers read, and what each window tracks besides (the pointer over
// it, a press), in a record of a derived type.
//
// It is bound as Windows makes the window: at WM_NCCREATE, from the
// creation parameter, for our own window classes; for the system's (an edit
// field, a push button), whose creation messages are the system's alone,
// before any message of ours reaches it. The window owns it: it goes with
// the window, at WM_NCDESTROY, through the procedure wrappers below.
class TWindowRecord {
public:
    explicit TWindowRecord(TControl* Control = nullptr) : Control(Control) {}
    virtual ~TWindowRecord() = default;
    TWindowRecord(const TWindowRecord&) = delete;
    TWindowRecord& operator=(const TWindowRecord&) = delete;

    TControl* const Control; // none for a form and its close box
    TRect Place;             // in its form, in the layout's pixels
    TFont Font;
    std::string AccessibleName;

    // Where the window sits at Scale, in the layout's pixels: its place, or
    // what a control that sizes itself decides at that scale.
    [[nodiscard]] virtual TRect LayoutPlace(TDpiScale) const { return Place; }
};
// The record of a control's window, which knows its control at the
// control's own type.
template <typename TOwner>
class TControlRecord : public TWindowRecord {
public:
    explicit TControlRecord(TOwner& Owner) : TWindowRecord(&Owner) {}
    [[nodiscard]] TOwner& Owner() const { return static_cast<TOwner&>(*Control); }
};
// Binds Record to Window, which owns it from now on; called once per window.
void BindRecord(HWND Window, TWindowRecord* Record);
// Frees what Window keeps, now.
void FreeRecord(HWND Window);
// The record of a window known to be one of ours, as the type its procedure
// gave it, unchecked; none before it is bound.
template <typename T>
[[nodiscard]] T* OurRecord(HWND Window)
{
    static_assert(std::is_base_of_v<TWindowRecord, T>);
    return static_cast<T*>(reinterpret_cast<TWindowRecord*>(::GetWindowLongPtrW(Window, GWLP_USERDATA)));
}
// The record of any window, checked: none unless it is one of ours (of our
// window classes, or a child of one of our forms).
[[nodiscard]] TWindowRecord* RecordIfOurs(HWND Window);

// ---- Window procedures as one handler per message --------------------------------
// What a handler gives for a message: its answer, or none to leave the
// message to Windows.
using TAnswer = std::optional<LRESULT>;

// A window procedure over a window's data: Answer's answer, or Windows' own
// where it gives none or the window keeps no data yet.
template <typename TData, TAnswer (*Answer)(HWND, TData&, UINT, WPARAM, LPARAM)>
LRESULT AnswerOrDefault(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (TData* Data = OurRecord<TData>(Window))
        if (const TAnswer Answered = Answer(Window, *Data, Message, WParam, LParam))
            return *Answered;
    return ::DefWindowProcW(Window, Message, WParam, LParam);
}

// Ends the program with a message box naming what the window system refused
// (a window class, a window): nothing of the program works without them.
[[noreturn]] void WindowSystemFailed(const wchar_t* What);
// Window, unless it is none: then the program ends (see WindowSystemFailed).
[[nodiscard]] HWND MadeOrEnd(HWND Window, const wchar_t* What);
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
    if (Message == WM_NCCREATE) {
        // Windows sends it once, as it makes the window; sent again (any
        // program can), it would bind or set up afresh what the window has.
        if (OurRecord<TWindowRecord>(Window))
            return TRUE;
        BindRecord(Window, static_cast<TWindowRecord*>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams));
    }
    const LRESULT Result = GuardedCall<Proc>::Call(Window, Message, WParam, LParam);
    if (Message == WM_NCDESTROY)
        FreeRecord(Window);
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
        FreeRecord(Window);
    }
    return Result;
}

// The form whose window this is, or none.
[[nodiscard]] TForm* FormOf(HWND Window);

// Hands a message of the thread to its window, through the dialog manager of
// the window's form, so that Tab, Enter and Escape work as in any Windows window.
void Dispatch(MSG& Message);

// ---- Our private messages, all of them ---------------------------------------
// Sent by a form to a child that asks for WM_CTLCOLOR...: the child answers
// with its background brush (having set the colours on the device context
// in WParam), or 0 to take the form's face.
constexpr UINT WM_QZ_COLOURS = WM_APP + 1;
// Posted to a form to give the focus to its first control, after the rest.
constexpr UINT WM_QZ_FOCUS_FIRST = WM_APP + 2;
// Sent by a form to a push button of the system's that it heard was clicked
// (WM_COMMAND, BN_CLICKED): the button answers its own click.
constexpr UINT WM_QZ_CLICKED = WM_APP + 3;

// The window of a form or a control.
[[nodiscard]] inline HWND AsHwnd(void* Handle)
{
    return static_cast<HWND>(Handle);
}
