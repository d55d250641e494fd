// What a window that only paints costs, against drawing the same thing in its
// parent: "bench_window_cost windows N" makes a window of the main window's
// size with N child windows, each drawing one caption; "bench_window_cost
// parent N" makes the same window and draws the N captions itself. Both print
// the microseconds spent making the windows and painting them once.
#include "Win32PaintingWindow.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <utility>

namespace {

int Captions = 0;
bool CaptionsInParent = false;

// Where the caption of the given number lies in the window: four to a row.
RECT CaptionPlace(int Index)
{
    const int Left = 8 + (Index % 4) * 75;
    const int Top = 8 + (Index / 4) * 15;
    return {Left, Top, Left + 60, Top + 13};
}

void DrawCaption(HDC Dc, RECT Place)
{
    ::SetBkMode(Dc, TRANSPARENT);
    ::DrawTextW(Dc, L"Lives:", -1, &Place, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// The window: every caption, when it draws them itself.
void DrawParent(HDC Dc)
{
    if (CaptionsInParent)
        for (int Index = 0; Index < Captions; ++Index)
            DrawCaption(Dc, CaptionPlace(Index));
}

// A caption's own window.
void DrawOwnCaption(HDC Dc)
{
    DrawCaption(Dc, {0, 0, 60, 13});
}

double Microseconds(LARGE_INTEGER From, LARGE_INTEGER To)
{
    LARGE_INTEGER Frequency;
    ::QueryPerformanceFrequency(&Frequency);
    return 1e6 * static_cast<double>(To.QuadPart - From.QuadPart) / static_cast<double>(Frequency.QuadPart);
}

} // namespace

int wmain(int Count, wchar_t** Arguments)
{
    if (Count != 3) {
        std::fputs("usage: bench_window_cost windows|parent N\n", stderr);
        return 2;
    }
    CaptionsInParent = std::wcscmp(Arguments[1], L"parent") == 0;
    Captions = static_cast<int>(std::wcstol(Arguments[2], nullptr, 10));
    const HINSTANCE Instance = ::GetModuleHandleW(nullptr);
    const std::pair<const wchar_t*, WNDPROC> Classes[] = {{L"Parent", PaintingWindowProc<DrawParent>},
                                                          {L"Caption", PaintingWindowProc<DrawOwnCaption>}};
    for (const auto& [Name, Procedure] : Classes) {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof(Class);
        Class.lpfnWndProc = Procedure;
        Class.hInstance = Instance;
        Class.lpszClassName = Name;
        ::RegisterClassExW(&Class);
    }

    LARGE_INTEGER Start, Made, Painted;
    ::QueryPerformanceCounter(&Start);
    const HWND Window = ::CreateWindowExW(WS_EX_APPWINDOW, L"Parent", L"Cost", WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN,
                                          350, 305, 323, 157, nullptr, nullptr, Instance, nullptr);
    if (!CaptionsInParent)
        for (int Index = 0; Index < Captions; ++Index) {
            const RECT Place = CaptionPlace(Index);
            ::CreateWindowExW(0, L"Caption", L"Lives:", WS_CHILD | WS_VISIBLE, Place.left, Place.top,
                              Place.right - Place.left, Place.bottom - Place.top, Window, nullptr, Instance, nullptr);
        }
    ::QueryPerformanceCounter(&Made);
    ::ShowWindow(Window, SW_SHOW);
    ::RedrawWindow(Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::QueryPerformanceCounter(&Painted);
    std::printf("%s %d: made %.0f us, shown and painted %.0f us\n", CaptionsInParent ? "parent" : "windows", Captions,
                Microseconds(Start, Made), Microseconds(Made, Painted));
    std::fflush(stdout);
    ::ExitProcess(0);
}
