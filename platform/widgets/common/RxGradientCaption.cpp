/*
 * Paints a form's title bar, a gradient while active and a plain colour otherwise, with the icon
 * and caption on top. It registers itself with the form when built and unregisters when destroyed,
 * so the form must outlive it. The caption is taken from the form once; later changes come through
 * SetCaption.
 */
#include "platform/widgets/RxGradientCaption.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/common/Canvas.h"
#include "platform/widgets/common/Look.h"

#include <algorithm>

TRxGradientCaption::TRxGradientCaption(TForm& Form)
    : FForm(Form)
    , FCaption(Form.Caption())
    , FFont(CaptionFont())
{
    FForm.SetCaptionBar(this);
}

TRxGradientCaption::~TRxGradientCaption()
{
    FForm.SetCaptionBar(nullptr);
}

void TRxGradientCaption::SetCaption(const std::string& Caption)
{
    FCaption = Caption;
    FForm.Repaint();
}

int TRxGradientCaption::GradientWidth(int BarWidth)
{
    return BarWidth - FormMetrics::CloseBoxMargin - FormMetrics::CloseBoxSize.Width;
}

void TRxGradientCaption::Paint(TCanvas& Canvas, const TRect& Bar, bool Active) const
{
    const int Width = GradientWidth(Bar.Width);
    if (Active) {
        // The bands may end short of the bar's right end; what they leave, the part behind the
        // close box included, keeps this colour.
        Canvas.FillRect(Bar, GradientEndColour());
        const TGradientBands Layout = GradientBands(Width, GradientSteps);
        for (int Band = 0; Band < Layout.Count; ++Band) {
            // Clipped to the bar: the bands begin left of it.
            const int Left = std::max(0, Layout.Origin + Band * Layout.Width);
            // With bands of 4 pixels from -70, band 16 ends at -2 and is skipped, while band 17
            // paints only columns 0 and 1.
            const int Right = std::min(Bar.Width, Layout.Origin + (Band + 1) * Layout.Width);
            if (Right > Left)
                Canvas.FillRect({Bar.Left + Left, Bar.Top, Right - Left, Bar.Height},
                                BandColour(Band, Layout.Count, StartColor, GradientEndColour()));
        }
    } else {
        Canvas.FillRect(Bar, CaptionBarColour(false));
    }

    int TextLeft = 2;
    if (!FForm.Icon().empty()) {
        // Where the form takes clicks on it for the window menu, too.
        const TRect Icon = CaptionIconRect(FForm.Size());
        Canvas.Picture(Icon.TopLeft(), FForm.Icon(), Icon.Size());
        // The icon's place is in window coordinates, so the bar's left is taken off.
        TextLeft = Icon.Right() + 2 - Bar.Left;
    }
    const TRect TextRect{Bar.Left + TextLeft, Bar.Top, Width - 2 - TextLeft, Bar.Height};
    TTextFormat Format;
    Format.Vertical = TTextFormat::TVertical::Centre;
    Format.SingleLine = true;
    const std::string Shown =
        Elided(FCaption, TextRect.Width, [&](const std::string& Text) { return Canvas.TextWidth(Text, FFont); });
    Canvas.Text(TextRect, Shown, FFont, CaptionTextColour(Active), Format);
}
