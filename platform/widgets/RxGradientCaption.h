#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/Types.h"

#include <string>

class TCanvas;

// Paints its form's title bar: while the form is active a gradient from the
// start colour to the active caption colour, while inactive the plain
// inactive caption colour; over it the form's icon and the caption.
class TRxGradientCaption : public TObject {
public:
    explicit TRxGradientCaption(TForm& Form);
    ~TRxGradientCaption() override;

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Caption);
    [[nodiscard]] int GradientSteps() const { return FGradientSteps; }
    void SetGradientSteps(int Steps);
    [[nodiscard]] TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor Colour);
    [[nodiscard]] const TFont& Font() const { return FFont; }

    // The width the gradient spans over a bar of BarWidth: up to the close box.
    [[nodiscard]] static int GradientWidth(int BarWidth);
    // Paints the bar into Bar, in the form's coordinates.
    void Paint(TCanvas& Canvas, const TRect& Bar, bool Active) const;

private:
    TForm& FForm;
    std::string FCaption;
    int FGradientSteps = 128;
    TColor FStartColor{255, 0, 0};
    TFont FFont;
};
