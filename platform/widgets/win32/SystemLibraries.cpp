#include "platform/widgets/win32/Win32.h"

#include <objbase.h>

FARPROC LibraryFunction(const wchar_t* Library, const char* Name)
{
    // Loaded once and kept for the program's life, from the system's folder
    // by its full path: never a file of that name beside the program.
    HMODULE Module = ::GetModuleHandleW(Library);
    if (!Module) {
        wchar_t System[MAX_PATH] = {};
        const UINT Length = ::GetSystemDirectoryW(System, MAX_PATH);
        if (Length == 0 || Length >= MAX_PATH)
            return nullptr;
        Module = ::LoadLibraryW((std::wstring(System) + L"\\" + Library).c_str());
    }
    return Module ? ::GetProcAddress(Module, Name) : nullptr;
}

namespace {

// Whether COM began with our call, and so is ours to end.
bool ComStarted = false;

} // namespace

bool StartCom()
{
    static const bool Running = [] {
        using TCoInitializeEx = HRESULT WINAPI(LPVOID, DWORD);
        const auto Begin = LibraryFunction<TCoInitializeEx>(L"ole32.dll", "CoInitializeEx");
        const HRESULT Result = Begin ? Begin(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
        ComStarted = SUCCEEDED(Result);
        // Begun elsewhere in another model, it runs all the same.
        return ComStarted || Result == RPC_E_CHANGED_MODE;
    }();
    return Running;
}

void EndCom()
{
    using TCoUninitialize = void WINAPI();
    if (ComStarted)
        if (const auto End = LibraryFunction<TCoUninitialize>(L"ole32.dll", "CoUninitialize"))
            End();
    ComStarted = false;
}
