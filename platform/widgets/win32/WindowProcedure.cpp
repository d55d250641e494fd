#include "platform/widgets/win32/Win32.h"

#include "platform/widgets/win32/FormWindow.h"
#include "platform/widgets/win32/Handles.h"

#include <algorithm>
#include <vector>

void BindRecord(HWND Window, TWindowRecord* Record)
{
    if (Record && !OurRecord<TWindowRecord>(Window))
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Record));
}

void FreeRecord(HWND Window)
{
    const std::unique_ptr<TWindowRecord> Kept(OurRecord<TWindowRecord>(Window));
    ::SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
}

namespace {

// The atoms of our window classes, as registered.
std::vector<ATOM>& OurClasses()
{
    static std::vector<ATOM> Atoms;
    return Atoms;
}

bool OfOurClasses(HWND Window)
{
    const auto Atom = static_cast<ATOM>(::GetClassLongPtrW(Window, GCW_ATOM));
    return Atom != 0 && std::find(OurClasses().begin(), OurClasses().end(), Atom) != OurClasses().end();
}

} // namespace

TWindowRecord* RecordIfOurs(HWND Window)
{
    // A window of one of our classes, or one of the system's made as a
    // control of one of our forms (nothing else is a child of a form): its
    // user data is its record. Any other window's user data is not ours to read.
    if (!Window)
        return nullptr;
    if (OfOurClasses(Window))
        return OurRecord<TWindowRecord>(Window);
    const HWND Parent = ::GetAncestor(Window, GA_PARENT);
    const TWindowRecord* Parents = Parent && OfOurClasses(Parent) ? OurRecord<TWindowRecord>(Parent) : nullptr;
    return dynamic_cast<const TFormWindow*>(Parents) ? OurRecord<TWindowRecord>(Window) : nullptr;
}

void EndOnUnshownFailure() noexcept
{
    ::FatalAppExitW(0, L"Quorvel Zaradu met a failure it could not show, and ends.");
    ::ExitProcess(1);
}

void WindowSystemFailed(const wchar_t* What)
{
    const DWORD Error = ::GetLastError();
    const std::wstring Text = std::wstring(L"Quorvel Zaradu cannot start: Windows refused to make ") + What +
                              L" (error " + std::to_wstring(Error) + L").";
    ::MessageBoxW(nullptr, Text.c_str(), L"Quorvel Zaradu", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    ::ExitProcess(1);
}

HWND MadeOrEnd(HWND Window, const wchar_t* What)
{
    if (!Window)
        WindowSystemFailed(What);
    return Window;
}

void Subclass(HWND Window, SUBCLASSPROC Proc)
{
    if (!::SetWindowSubclass(Window, Proc, 0, 0))
        WindowSystemFailed(L"a control's window procedure");
}

const wchar_t* TWindowClass::Registered() const
{
    if (FAtom)
        return Name;
    const HINSTANCE Instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.style = CS_DBLCLKS;
    Class.lpfnWndProc = FProcedure;
    Class.hInstance = Instance;
    Class.hCursor = ::LoadCursorW(nullptr, FCursor);
    // The program's icon for the task bar and the window switcher.
    static const TIcon Large(static_cast<HICON>(::LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0)));
    static const TIcon Small(static_cast<HICON>(::LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0)));
    Class.hIcon = Large.Get();
    Class.hIconSm = Small.Get();
    Class.lpszClassName = Name;
    ATOM Atom = ::RegisterClassExW(&Class);
    if (!Atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        WNDCLASSEXW Registered{};
        Registered.cbSize = sizeof(Registered);
        Atom = static_cast<ATOM>(::GetClassInfoExW(Instance, Name, &Registered));
    }
    if (!Atom)
        WindowSystemFailed(Name);
    OurClasses().push_back(Atom);
    FAtom = Atom;
    return Name;
}
