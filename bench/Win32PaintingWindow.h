#pragma once

// A window procedure for the Windows harnesses: paints the window in the
// button face colour, then whatever Draw draws on it; every other message
// goes to Windows.
#include <windows.h>

template <void (*Draw)(HDC)>
LRESULT CALLBACK PaintingWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message != WM_PAINT)
        return ::DefWindowProcW(Window, Message, WParam, LParam);
    PAINTSTRUCT Paint;
    const HDC Dc = ::BeginPaint(Window, &Paint);
    ::FillRect(Dc, &Paint.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
    Draw(Dc);
    ::EndPaint(Window, &Paint);
    return 0;
}
