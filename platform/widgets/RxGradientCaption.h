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

    void SetCaption(const std::string& Caption);

    // The width the gradient spans over a bar of BarWidth: up to the close box.
    [[nodiscard]] static int GradientWidth(int BarWidth);
    // Paints the bar into Bar, in the form's coordinates.
    void Paint(TCanvas& Canvas, const TRect& Bar, bool Active) const;

private:
    TForm& FForm;
    // The bar's fixed settings: 128 bands from pure red, the caption in its own font.
    static constexpr int GradientSteps = 128;
    static constexpr TColor StartColor{255, 0, 0};
    std::string FCaption;
    TFont FFont;
};
