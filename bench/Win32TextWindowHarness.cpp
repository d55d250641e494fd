// A second baseline for the Windows program's start-up: the bare window with
// one line of text in the main window's face, built the same way, shown and
// painted once, so that what every window with text pays (a face made and
// drawn with) is counted on both sides.
#include "Win32PaintingWindow.h"

#include <windows.h>

namespace {

void DrawTitle(HDC Dc)
{
    const HFONT Tahoma = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
    const HGDIOBJ Previous = ::SelectObject(Dc, Tahoma);
    ::SetBkMode(Dc, TRANSPARENT);
    RECT Place{8, 8, 315, 24};
    ::DrawTextW(Dc, L"Quorvel Zaradu", -1, &Place, DT_LEFT | DT_TOP | DT_SINGLELINE);
    ::SelectObject(Dc, Previous);
    ::DeleteObject(Tahoma);
}

} // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = PaintingWindowProc<DrawTitle>;
    Class.hInstance = Instance;
    Class.lpszClassName = L"Text";
    ::RegisterClassExW(&Class);
    const HWND Window = ::CreateWindowExW(WS_EX_APPWINDOW, L"Text", L"Text", WS_POPUP | WS_SYSMENU, 350, 305, 323, 157,
                                          nullptr, nullptr, Instance, nullptr);
    ::ShowWindow(Window, SW_SHOW);
    ::UpdateWindow(Window);
    return 0;
}
