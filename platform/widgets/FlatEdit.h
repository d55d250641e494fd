#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Colours.h"

#include <string>

class TCanvas;

struct TFlatEditColours {
    TColor Flat = SystemColours::clBtnFace;
    TColor Focused{255, 255, 255};
    TColor Border{160, 150, 131};
};

// A self-drawn edit field: a three-pixel frame (one line, two of background)
// whose background turns white while the field has the focus, or while the
// pointer is over it and no flat field has the focus. MaxLength limits what
// the user types or pastes, never a text that the program sets. Tabbing into
// it selects its text; its height follows its font.
class TFlatEdit : public TControl {
public:
    explicit TFlatEdit(TForm& Owner);

    // UTF-8.
    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& Text);
    // Selects the whole text, so that what is typed next replaces it.
    void SelectAll();
    [[nodiscard]] int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int MaxLength) { FMaxLength = MaxLength; }
    void SetColorFlat(TColor Colour);
    void SetColorFocused(TColor Colour);
    void SetColorBorder(TColor Colour);
    [[nodiscard]] const TFlatEditColours& Colours() const { return FColours; }

    // True while the field lights up, as described above.
    [[nodiscard]] bool Lit() const;

private:
    void Repaint();

    int FMaxLength = 0;
    TFlatEditColours FColours;
};

// How a flat field looks, the same on every window system.
// A flat field lights up while it has the focus, or while the pointer is
// over it and no flat field anywhere has the focus.
[[nodiscard]] bool FlatEditLit(bool Focused, bool UnderPointer, bool AnyFlatEditFocused);
[[nodiscard]] TColor FlatEditBackground(bool Lit, const TFlatEditColours& Colours);
// The field's text: the window text, grey while the field is disabled.
[[nodiscard]] TColor FlatEditTextColour(bool Enabled);
namespace FlatEditMetrics {
// One line of border and two of background on every side.
constexpr int FrameWidth = 3;
} // namespace FlatEditMetrics
// A field is as high as a line of its text plus the frame above and below.
[[nodiscard]] int FlatEditHeight(int TextCellHeight);
void PaintFlatEditFrame(TCanvas& Canvas, TSize Size, bool Lit, const TFlatEditColours& Colours);
