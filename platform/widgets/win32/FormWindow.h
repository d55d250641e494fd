#pragma once

#include "platform/widgets/win32/Win32.h"

#include <map>
#include <string>

class TForm;

// What the Win32 window of a form keeps beside the form.
struct TFormWindow : TWindowRecord {
    explicit TFormWindow(TForm& Form) : Form(&Form) {}
    TForm* Form;
    // The layout's scale: the dots per inch of the window's monitor, known
    // from its creation on.
    TDpiScale Scale;
    HWND CloseBox = nullptr;
    // The one window that shows the hints of the form's controls, made when
    // the pointer first comes over the form (a window fewer at start-up),
    // and the hints' texts, by control.
    HWND Hints = nullptr;
    std::map<HWND, std::string> HintTexts;
    // The control that had the focus when the window was last deactivated.
    HWND LastFocus = nullptr;
    bool Placed = false;
    bool InModalLoop = false;
};

// Makes the form's hint window, with every hint set so far (see Hints.h).
void MakeHintWindow(HWND Form, TFormWindow& Data);
