#include "platform/widgets/OpenDialog.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/win32/Win32.h"

#include <commdlg.h>

#include <cstdio>
#include <string>

namespace {

// Puts the dialog on the owner's monitor, centred across and a third of the
// way down, once it has its size.
UINT_PTR CALLBACK PlaceDialog(HWND Hook, UINT Message, WPARAM, LPARAM LParam)
{
    if (Message != WM_NOTIFY || reinterpret_cast<const OFNOTIFYW*>(LParam)->hdr.code != CDN_INITDONE)
        return 0;
    // The hook's window is a child of the explorer-style dialog.
    const HWND Dialog = ::GetParent(Hook);
    const auto* Options = reinterpret_cast<const OFNOTIFYW*>(LParam)->lpOFN;
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof(Monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(Options->hwndOwner, MONITOR_DEFAULTTONEAREST), &Monitor);
    RECT Own;
    ::GetWindowRect(Dialog, &Own);
    const auto ToRect = [](const RECT& Area) {
        return TRect{Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top};
    };
    const TPoint Place =
        DialogPlacement(ToRect(Monitor.rcMonitor), ToRect(Monitor.rcWork), {Own.right - Own.left, Own.bottom - Own.top});
    ::SetWindowPos(Dialog, nullptr, Place.X, Place.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// "Description\0pattern;pattern\0...\0\0", as the dialog reads its filters.
std::wstring FilterList(const std::vector<TOpenDialog::TFilterEntry>& Entries)
{
    std::wstring List;
    for (const TOpenDialog::TFilterEntry& Entry : Entries) {
        List += Utf16(Entry.Description) + L'\0';
        for (std::size_t I = 0; I < Entry.Patterns.size(); ++I)
            List += (I > 0 ? L";" : L"") + Utf16(Entry.Patterns[I]);
        List += L'\0';
    }
    return List + L'\0';
}

} // namespace

// Windows' dialog keeps nothing of ours between showings.
struct TOpenDialog::TNative {
};

TOpenDialog::TOpenDialog(TForm& Owner)
    : FOwner(Owner)
{
}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute()
{
    // The name box starts with the last confirmed path, or empty.
    std::wstring Name = PathToUtf16(FFileName).value_or(std::wstring());
    Name.resize(std::max<std::size_t>(Name.size() + 1, 32768), L'\0');
    const std::wstring FilterText = FilterList(Filters());
    const std::wstring Title = Utf16(FTitle);

    OPENFILENAMEW Options{};
    Options.lStructSize = sizeof(Options);
    Options.hwndOwner = AsHwnd(FOwner.Handle());
    Options.lpstrFilter = FilterText.c_str();
    Options.nFilterIndex = 1;
    Options.lpstrFile = Name.data();
    Options.nMaxFile = static_cast<DWORD>(Name.size());
    Options.lpstrTitle = Title.c_str();
    // Nothing of the program's in the user's recent documents: it keeps no
    // state between runs. (Windows' own dialog history is Windows' affair.)
    Options.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING |
                    OFN_ENABLEHOOK | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
    Options.lpfnHook = GuardedHook<PlaceDialog>;
    StartCom(); // the dialog's folder views are COM objects
    static const auto Open = LibraryFunction<decltype(::GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto Failure =
        LibraryFunction<decltype(::CommDlgExtendedError)>(L"comdlg32.dll", "CommDlgExtendedError");
    if (!Open || !Failure)
        throw Exception("Cannot show the file dialog");
    if (!Open(&Options)) {
        // Cancelled, or refused: a refusal reaches the error display.
        if (const DWORD Error = Failure()) {
            char Code[16];
            std::snprintf(Code, sizeof Code, "0x%lX", static_cast<unsigned long>(Error));
            throw Exception(std::string("Cannot show the file dialog (error ") + Code + ")");
        }
        return false;
    }
    // Whatever units the name has, an unpaired surrogate among them, reach
    // the file calls unchanged.
    FFileName = PathToUtf8(Name.c_str());
    return true;
}
