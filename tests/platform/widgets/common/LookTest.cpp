// What the windows look like, decided without a window system.
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/common/DpiScale.h"
#include "platform/widgets/common/Look.h"
#include "support/ColourNames.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {


TEST(Look, CaptionColoursAndFont)
{
    EXPECT_EQ(Name(CaptionTextColour(true)), Name(White));
    EXPECT_EQ(Name(CaptionTextColour(false)), Name(Face));
    EXPECT_EQ(Name(CaptionBarColour(false)), Name({128, 128, 128}));
    EXPECT_EQ(Name(GradientEndColour()), Name({166, 202, 240}));
    EXPECT_EQ(CaptionFont(), (TFont{"Tahoma", 11, true}));
}

TEST(Look, GradientBandsForSeveralBarWidths)
{
    struct TCase {
        int BarWidth;
        TGradientBands Bands;
    };
    // Bands of equal whole pixels, begun a quarter of the bar left of it;
    // never more bands than pixels, and at least two.
    const std::vector<TCase> Table{{299, {-74, 128, 2}}, {187, {-46, 128, 1}}, {512, {-128, 128, 4}},
                                   {50, {-12, 50, 1}},   {1, {0, 2, 1}},        {0, {0, 2, 1}}};
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.BarWidth);
        EXPECT_EQ(GradientBands(Case.BarWidth, 128), Case.Bands);
    }
    constexpr TColor Red{255, 0, 0}, Blue{0, 0, 255};
    EXPECT_EQ(Name(GradientColourAt(-74, 299, 128, Red, Blue)), Name(Red));
    EXPECT_EQ(Name(GradientColourAt(-74 + 127 * 2, 299, 128, Red, Blue)), Name(Blue));
    EXPECT_EQ(Name(GradientColourAt(298, 299, 128, Red, Blue)), Name(Blue)); // right of the last band
    // The visible left edge is band 37 of 128, not pure red.
    EXPECT_EQ(Name(GradientColourAt(0, 299, 128, Red, GradientEndColour())), Name({230, 58, 69}));
}

TEST(Look, CaptionTextIsElidedWithDots)
{
    const auto Width = [](const std::string& Text) { return static_cast<int>(Text.size()) * 6; };
    EXPECT_EQ(Elided("Quorvel Zaradu", 84, Width), "Quorvel Zaradu");
    EXPECT_EQ(Elided("Quorvel Zaradu", 83, Width), "Quorvel Za...");
    // A character outside ASCII goes whole.
    EXPECT_EQ(Elided("ab\xC3\xA9\xC3\xA9\xC3\xA9", 6 * 6, Width), "ab...");
}

TEST(Look, FormMetricsAndPlacement)
{
    EXPECT_EQ(FormSize({317, 132}), (TSize{323, 157}));
    EXPECT_EQ(ClientRect({323, 157}), (TRect{3, 22, 317, 132}));
    EXPECT_EQ(CaptionRect({323, 157}), (TRect{3, 3, 317, 18}));
    EXPECT_EQ(CloseBoxRect({323, 157}), (TRect{302, 5, 16, 14}));
    EXPECT_EQ(CaptionIconRect({323, 157}), (TRect{5, 4, 16, 16}));
    EXPECT_EQ(SystemMenuPoint({323, 157}), (TPoint{3, 21}));

    EXPECT_EQ(CentredOver({0, 0, 1024, 768}, {323, 157}), (TPoint{350, 305}));
    EXPECT_EQ(CentredOver({350, 305, 323, 157}, {211, 256}), (TPoint{406, 256}));
    // Never left of or above the desktop's corner.
    EXPECT_EQ(CentredOver({0, 0, 100, 100}, {211, 256}), (TPoint{0, 0}));
    // Kept on the screen: over an owner in the corner, moved back from the
    // right and bottom edges; larger than the screen, its top left shown.
    EXPECT_EQ(CentredOver({700, 600, 324, 168}, {600, 400}, {0, 0, 1024, 768}), (TPoint{424, 368}));
    EXPECT_EQ(CentredOver({700, 600, 324, 168}, {1200, 900}, {0, 0, 1024, 768}), (TPoint{0, 0}));
    EXPECT_EQ(DialogPlacement({1024, 0, 1280, 1024}, {600, 400}), (TPoint{1024 + 340, 208}));
}

TEST(Look, FileDialogStaysWithinItsMonitorsFreeArea)
{
    const TRect Monitor{1024, 0, 1280, 1024};
    const TRect Free{1024, 30, 1280, 994}; // a panel along the top
    struct TCase {
        const char* Name;
        TSize Dialog;
        TPoint Expected;
    };
    for (const TCase& Case : std::vector<TCase>{
             {"fits: the formula", {600, 400}, {1024 + 340, 208}},
             {"a third down would cross the panel", {600, 980}, {1024 + 340, 30}},
             {"wider than the monitor: its left edge shown", {1400, 400}, {1024, 208}},
             {"taller than the free area: its title bar shown", {600, 3000}, {1024 + 340, 30}}}) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(DialogPlacement(Monitor, Free, Case.Dialog), Case.Expected);
    }
}

TEST(Look, ScaledRectanglesStillMeetTheirNeighbours)
{
    for (const int Dpi : {96, 120, 144, 168, 192, 288}) {
        SCOPED_TRACE(Dpi);
        const TDpiScale Scale{Dpi};
        // Side by side in the layout, side by side on the screen: no gap, no overlap.
        for (int Left = 0; Left < 40; ++Left) {
            const TRect A = Scale.Px(TRect{Left, 3, 7, 5}), B = Scale.Px(TRect{Left + 7, 3, 9, 5});
            EXPECT_EQ(A.Right(), B.Left);
            EXPECT_GE(A.Width, Dpi * 7 / 96);
        }
        // Whole multiples where the scale is whole.
        if (Dpi % 96 == 0) {
            EXPECT_EQ(Scale.Px(TRect{3, 3, 317, 132}), (TRect{3 * Dpi / 96, 3 * Dpi / 96, 317 * Dpi / 96, 132 * Dpi / 96}));
        }
        // A device pixel lies in the layout pixel whose scaled span holds it.
        for (int Device = 0; Device < 100; ++Device) {
            const int Logical = Scale.Logical({Device, 0}).X;
            EXPECT_LE(Scale.Px(Logical), Device);
            EXPECT_LT(Device, Scale.Px(Logical + 1)) << Device;
        }
    }
    EXPECT_EQ(TDpiScale{144}.Px(TFont{"Tahoma", 11, true}), (TFont{"Tahoma", 17, true}));
    EXPECT_EQ(TDpiScale{144}.LogicalCover(17), 12);
}

TEST(Look, EngravedTextIsAHighlightOnePixelDownRightUnderTheShadow)
{
    TRecordingCanvas Canvas;
    PaintLabel(Canvas, {28, 13}, "Lives:", {"Tahoma", 11, false}, false, false);
    ASSERT_EQ(Canvas.Texts.size(), 2u);
    EXPECT_EQ(Canvas.Texts[0].Rect, (TRect{1, 1, 28, 13}));
    EXPECT_EQ(Name(Canvas.Texts[0].Colour), Name(White));
    EXPECT_EQ(Canvas.Texts[1].Rect, (TRect{0, 0, 28, 13}));
    EXPECT_EQ(Name(Canvas.Texts[1].Colour), Name({128, 128, 128}));
    EXPECT_TRUE(Canvas.Texts[0].Aliased && Canvas.Texts[1].Aliased);

    TRecordingCanvas Enabled;
    PaintLabel(Enabled, {28, 13}, "Lives:", {"Tahoma", 11, false}, true, false);
    ASSERT_EQ(Enabled.Texts.size(), 1u);
    EXPECT_EQ(Name(Enabled.Texts[0].Colour), Name({0, 0, 0}));
}

// Paints into a grid of pixels at one to one, to check what the shared
// code puts where; texts and pictures are left out.
class TPixelCanvas : public TCanvas {
public:
    TPixelCanvas(int Width, int Height, TColor Ground) : FWidth(Width), FPixels(Width * Height, Ground) {}

    [[nodiscard]] TColor At(int X, int Y) const { return FPixels[Y * FWidth + X]; }
    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return static_cast<int>(FPixels.size()) / FWidth; }

    void FillRect(const TRect& Rect, TColor Colour) override
    {
        for (int Y = std::max(0, Rect.Top); Y < std::min(Height(), Rect.Bottom()); ++Y)
            for (int X = std::max(0, Rect.Left); X < std::min(FWidth, Rect.Right()); ++X)
                FPixels[Y * FWidth + X] = Colour;
    }
    void Line(TPoint From, TPoint To, TColor Colour) override
    {
        const int Left = std::min(From.X, To.X), Top = std::min(From.Y, To.Y);
        FillRect({Left, Top, std::abs(To.X - From.X) + 1, std::abs(To.Y - From.Y) + 1}, Colour);
    }
    void Text(const TRect&, const std::string&, const TFont&, TColor, const TTextFormat&) override {}
    int TextWidth(const std::string& Text, const TFont&) override { return static_cast<int>(Text.size()); }
    void Picture(TPoint, const std::string&, TSize) override {}
    double Scale() const override { return 1; }
    void FillDeviceRect(const TRect& Rect, TColor Colour) override { FillRect(Rect, Colour); }

private:
    int FWidth;
    std::vector<TColor> FPixels;
};

// A bevel is two rings inside its rectangle, light above and left, dark
// below and right (the other way round when sunk), and nothing outside it.
// A form's frame: the face, the raised bevel, and the title bar in the
// colour of the window's activation, under whatever caption a form puts there.
TEST(Look, FormFrameBarFollowsTheActivation)
{
    const TSize Size{60, 40};
    const TRect Bar = CaptionRect(Size);
    for (const bool Active : {true, false}) {
        SCOPED_TRACE(Active ? "active" : "inactive");
        TPixelCanvas Canvas(Size.Width, Size.Height, {1, 2, 3});
        PaintFormFrame(Canvas, Size, Active);
        EXPECT_EQ(Name(Canvas.At(Bar.Left + Bar.Width / 2, Bar.Top + Bar.Height / 2)), Name(CaptionBarColour(Active)));
        EXPECT_EQ(Name(Canvas.At(Size.Width / 2, Size.Height - 5)), Name(Face));
        EXPECT_EQ(Name(Canvas.At(Size.Width / 2, 1)), Name(White));
    }
    EXPECT_NE(Name(CaptionBarColour(true)), Name(CaptionBarColour(false)));
}

TEST(Look, BevelsAreTwoRingsInsideTheirRectangle)
{
    constexpr TColor Ground{1, 2, 3};
    constexpr TColor DarkShadow{64, 64, 64};
    constexpr TColor Shadow{128, 128, 128};
    for (const bool Sunken : {false, true}) {
        SCOPED_TRACE(Sunken ? "sunken" : "raised");
        TPixelCanvas Canvas(24, 16, Ground);
        const TRect Rect{3, 2, 18, 12};
        PaintBevel(Canvas, Rect, Sunken);
        for (int Y = 0; Y < Canvas.Height(); ++Y) {
            for (int X = 0; X < Canvas.Width(); ++X) {
                if (!Rect.Contains({X, Y})) {
                    ASSERT_EQ(Name(Canvas.At(X, Y)), Name(Ground)) << X << "," << Y;
                }
            }
        }
        const int MidX = Rect.Left + Rect.Width / 2, MidY = Rect.Top + Rect.Height / 2;
        const TColor OuterLight = Sunken ? DarkShadow : Face, InnerLight = Sunken ? Shadow : White;
        const TColor OuterDark = Sunken ? White : DarkShadow, InnerDark = Sunken ? Face : Shadow;
        EXPECT_EQ(Name(Canvas.At(MidX, Rect.Top)), Name(OuterLight));
        EXPECT_EQ(Name(Canvas.At(Rect.Left, MidY)), Name(OuterLight));
        EXPECT_EQ(Name(Canvas.At(MidX, Rect.Top + 1)), Name(InnerLight));
        EXPECT_EQ(Name(Canvas.At(Rect.Left + 1, MidY)), Name(InnerLight));
        EXPECT_EQ(Name(Canvas.At(MidX, Rect.Bottom() - 1)), Name(OuterDark));
        EXPECT_EQ(Name(Canvas.At(Rect.Right() - 1, MidY)), Name(OuterDark));
        EXPECT_EQ(Name(Canvas.At(MidX, Rect.Bottom() - 2)), Name(InnerDark));
        EXPECT_EQ(Name(Canvas.At(Rect.Right() - 2, MidY)), Name(InnerDark));
        // Inside the rings, untouched.
        EXPECT_EQ(Name(Canvas.At(MidX, MidY)), Name(Ground));
    }
}

// The close box's cross: two diagonals two pixels thick over seven rows,
// from the fifth column and the fourth row, a pixel down and right while
// pressed.
TEST(Look, CloseBoxCrossSitsOnItsRowsAndMovesWhenPressed)
{
    for (const bool Down : {false, true}) {
        SCOPED_TRACE(Down ? "pressed" : "up");
        TPixelCanvas Canvas(FormMetrics::CloseBoxSize.Width, FormMetrics::CloseBoxSize.Height, Face);
        PaintCloseBox(Canvas, FormMetrics::CloseBoxSize, Down);
        const int Shift = Down ? 1 : 0;
        std::vector<TPoint> Expected;
        for (int Row = 0; Row < 7; ++Row)
            for (const int Column : {Row, 6 - Row})
                for (const int Thick : {0, 1})
                    Expected.push_back({4 + Shift + Column + Thick, 3 + Shift + Row});
        for (int Y = 2; Y < Canvas.Height() - 2; ++Y)
            for (int X = 2; X < Canvas.Width() - 2; ++X) {
                const bool Cross = std::find(Expected.begin(), Expected.end(), TPoint{X, Y}) != Expected.end();
                EXPECT_EQ(Name(Canvas.At(X, Y)), Name(Cross ? TColor{0, 0, 0} : Face)) << X << "," << Y;
            }
    }
}

TEST(OpenDialog, FiltersAreDescriptionAndPatternPairs)
{
    const std::vector<TOpenDialog::TFilterEntry> Expected{{"NESticle Save States (*.st*)", {"*.st*"}},
                                                          {"All", {"*.st0", "*.st1"}}};
    EXPECT_EQ(TOpenDialog::ParseFilter("NESticle Save States (*.st*)|*.st*|All|*.st0;*.st1"), Expected);
}

} // namespace
