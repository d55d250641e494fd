// The baseline for the Windows program's start-up: a bare Win32 window of the
// main window's size, built the same way, shown and painted once.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = ::DefWindowProcW;
    Class.hInstance = Instance;
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = L"Bare";
    ::RegisterClassExW(&Class);
    const HWND Window = ::CreateWindowExW(WS_EX_APPWINDOW, L"Bare", L"Bare", WS_POPUP | WS_SYSMENU, 350, 305, 323,
                                          157, nullptr, nullptr, Instance, nullptr);
    ::ShowWindow(Window, SW_SHOW);
    ::UpdateWindow(Window);
    return 0;
}
