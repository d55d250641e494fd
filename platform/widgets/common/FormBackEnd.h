#pragma once

#include "platform/widgets/Form.h"

#include <vector>

// What each window system's half of a form asks of the shared half, and
// nothing the program's windows need: the keys, the frame's painting, the
// first place.
struct TFormBackEnd {
    // Runs the handler of a key pressed anywhere in Form; false when the key
    // is none of the form's.
    static bool RunShortCut(const TForm& Form, const TShortCut& Key) { return Form.RunShortCut(Key); }
    // The frame and the title bar: the plain bar, or the caption component's.
    static void PaintFrame(const TForm& Form, TCanvas& Canvas, bool Active) { Form.PaintFrame(Canvas, Active); }
    // Where Form goes when first shown.
    [[nodiscard]] static TPoint FirstPlace(const TForm& Form) { return Form.FirstPlace(); }
    // The window system's parent of Form's controls: a QWidget* under Qt, an
    // HWND on Windows.
    [[nodiscard]] static void* ClientHandle(const TForm& Form) { return Form.ClientHandle(); }
    // Form's controls, in the order they were added.
    [[nodiscard]] static std::vector<TControl*> Controls(const TForm& Form) { return Form.Controls(); }
};
