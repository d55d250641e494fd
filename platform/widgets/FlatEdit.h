#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Colours.h"

#include <string>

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
