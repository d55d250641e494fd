/*
 * Works out where the parts of a form lie and paints frames, buttons and labels in the classic
 * look. The icon, close box and system menu are all placed from CaptionRect, so they follow the
 * title bar when a metric changes. Nothing is kept between calls, so callers pass the current size
 * each time. The painters lay the face colour first and the bevel rings over it, then any marks.
 * GradientBands fixes the layout that BandColour and GradientColourAt turn into colours.
 */
#include "platform/widgets/common/Look.h"

#include "platform/widgets/common/Canvas.h"

#include <algorithm>

using namespace SystemColours;

// ---- Forms ------------------------------------------------------------------

TSize FormSize(TSize ClientSize)
{
    using namespace FormMetrics;
    return {ClientSize.Width + 2 * FrameWidth, ClientSize.Height + 2 * FrameWidth + CaptionHeight + CaptionGap};
}

// The inverse of FormSize, so the two must change together: a client area of 300 by 200 makes a
// window of 306 by 225, and from that this gives back 300 by 200 at 3, 22.
TRect ClientRect(TSize FormSize)
{
    using namespace FormMetrics;
    return {FrameWidth, FrameWidth + CaptionHeight + CaptionGap, FormSize.Width - 2 * FrameWidth,
            FormSize.Height - 2 * FrameWidth - CaptionHeight - CaptionGap};
}

TRect CaptionRect(TSize FormSize)
{
    using namespace FormMetrics;
    return {FrameWidth, FrameWidth, FormSize.Width - 2 * FrameWidth, CaptionHeight};
}

TRect CloseBoxRect(TSize FormSize)
{
    using namespace FormMetrics;
    const TRect Bar = CaptionRect(FormSize);
    // In a window 306 wide the bar spans 3 to 303, so the box starts at 285; its 14 rows centred
    // in the bar's 18 start at 5.
    return {Bar.Right() - CloseBoxMargin - CloseBoxSize.Width, Bar.Top + (CaptionHeight - CloseBoxSize.Height) / 2,
            CloseBoxSize.Width, CloseBoxSize.Height};
}

TRect CaptionIconRect(TSize FormSize)
{
    using namespace FormMetrics;
    const TRect Bar = CaptionRect(FormSize);
    return {Bar.Left + 2, Bar.Top + (Bar.Height - SmallIconSize) / 2, SmallIconSize, SmallIconSize};
}

TPoint SystemMenuPoint(TSize FormSize)
{
    const TRect Bar = CaptionRect(FormSize);
    return {Bar.Left, Bar.Bottom()};
}

TPoint CentredOver(const TRect& Around, TSize Size)
{
    // A window 700 wide over one 400 wide at 100 would start at -50 and is put at 0 instead.
    return {std::max(0, Around.Left + (Around.Width - Size.Width) / 2),
            std::max(0, Around.Top + (Around.Height - Size.Height) / 2)};
}

TPoint DialogPlacement(const TRect& Monitor, TSize Size)
{
    // On a monitor of 1920 by 1080 at 0, 0, a dialog of 600 by 480 goes to 660, 200: half the
    // spare width, a third of the spare height.
    return {Monitor.Left + (Monitor.Width - Size.Width) / 2, Monitor.Top + (Monitor.Height - Size.Height) / 3};
}

namespace {

// A window of Size at Wanted, moved back within Area where it would pass an
// edge: the right and bottom edges first, so that a window larger than the
// area keeps its title bar and left edge on it.
TPoint KeptWithin(TPoint Wanted, TSize Size, const TRect& Area)
{
    const auto Within = [](int Start, int Length, int AreaStart, int AreaLength) {
        // The max must stay outermost, as it decides when the window does not fit: 1000 wide in an
        // area of 800 from 0, the min gives -200 and the max brings it back to 0.
        return std::max(AreaStart, std::min(Start, AreaStart + AreaLength - Length));
    };
    return {Within(Wanted.X, Size.Width, Area.Left, Area.Width), Within(Wanted.Y, Size.Height, Area.Top, Area.Height)};
}

} // namespace

TPoint CentredOver(const TRect& Around, TSize Size, const TRect& Screen)
{
    return KeptWithin(CentredOver(Around, Size), Size, Screen);
}

TPoint DialogPlacement(const TRect& Monitor, const TRect& Available, TSize Size)
{
    return KeptWithin(DialogPlacement(Monitor, Size), Size, Available);
}

namespace {

// One ring of a bevel: its colour above and left, and below and right (the
// two corners where they meet take the second).
struct TRingColours {
    TColor Light;
    TColor Dark;
};

// Two rings just inside Rect, the outer one first.
void PaintRings(TCanvas& Canvas, const TRect& Rect, TRingColours Outer, TRingColours Inner)
{
    TRect Ring = Rect;
    for (const TRingColours& Colours : {Outer, Inner}) {
        // Right() and Bottom() lie one past the rectangle, while a line includes both its ends,
        // hence the last column and row here.
        const int L = Ring.Left, T = Ring.Top, R = Ring.Right() - 1, B = Ring.Bottom() - 1;
        Canvas.Line({L, T}, {R - 1, T}, Colours.Light);
        Canvas.Line({L, T}, {L, B - 1}, Colours.Light);
        Canvas.Line({L, B}, {R, B}, Colours.Dark);
        Canvas.Line({R, T}, {R, B}, Colours.Dark);
        Ring = Ring.Deflated(1);
    }
}

} // namespace

void PaintBevel(TCanvas& Canvas, const TRect& Rect, bool Sunken)
{
    if (Sunken)
        PaintRings(Canvas, Rect, {cl3DDkShadow, clBtnHighlight}, {clBtnShadow, clBtnFace});
    else
        PaintRings(Canvas, Rect, {clBtnFace, cl3DDkShadow}, {clBtnHighlight, clBtnShadow});
}

TColor CaptionBarColour(bool Active)
{
    return Active ? clActiveCaption : clInactiveCaption;
}

void PaintFormFrame(TCanvas& Canvas, TSize FormSize, bool Active)
{
    Canvas.FillRect({0, 0, FormSize.Width, FormSize.Height}, clBtnFace);
    PaintBevel(Canvas, {0, 0, FormSize.Width, FormSize.Height}, false);
    // The bar goes on last but leaves the bevel whole: the two rings lie within the frame's three
    // pixels, and the third stays face colour.
    Canvas.FillRect(CaptionRect(FormSize), CaptionBarColour(Active));
}

void PaintCloseBox(TCanvas& Canvas, TSize Size, bool Down)
{
    Canvas.FillRect({0, 0, Size.Width, Size.Height}, clBtnFace);
    PaintBevel(Canvas, {0, 0, Size.Width, Size.Height}, Down);
    // The cross, two pixels thick over seven rows, nudged down and right
    // while pressed: two diagonals of device pixels, row by row, so that
    // every canvas draws the same ones and a scaled cross keeps clean edges.
    const int Shift = Down ? 1 : 0;
    const double Scale = Canvas.Scale();
    // Rounds to the nearest device pixel. At scale 1.5 the unpressed cross starts at 6, 5 and has
    // 11 rows, each stroke 3 pixels wide.
    const auto Device = [Scale](double Logical) { return static_cast<int>(Logical * Scale + 0.5); };
    const int Left = Device(4 + Shift), Top = Device(3 + Shift);
    const int Rows = Device(7), Thickness = Device(2);
    for (int Row = 0; Row < Rows; ++Row) {
        // One stroke runs down from the top left and the other up from the bottom left, so they
        // cross in the middle row. Unscaled, they cover columns 4 to 11 of the box's 16.
        Canvas.FillDeviceRect({Left + Row, Top + Row, Thickness, 1}, clBtnText);
        Canvas.FillDeviceRect({Left + Row, Top + Rows - 1 - Row, Thickness, 1}, clBtnText);
    }
}

// ---- The gradient title bar -------------------------------------------------

TGradientBands GradientBands(int BarWidth, int Steps)
{
    // At least two bands, because BandColour divides by Count - 1. With 282 pixels and 64 steps
    // there are 64 bands of 4 pixels from -70, so they end at 186 and the end colour fills the
    // rest.
    const int Count = std::max(2, std::min(Steps, BarWidth));
    return {-(BarWidth / 4), Count, std::max(1, BarWidth / Count)};
}

TColor BandColour(int Band, int Count, TColor Start, TColor End)
{
    // Count must be above 1. Dividing by Count - 1 makes band 0 exactly Start and the last band
    // exactly End; the arithmetic is in int, so a channel may also fall from Start to End.
    const auto Mix = [&](int From, int To) { return static_cast<std::uint8_t>(From + (To - From) * Band / (Count - 1)); };
    return {Mix(Start.Red, End.Red), Mix(Start.Green, End.Green), Mix(Start.Blue, End.Blue)};
}

TColor GradientColourAt(int X, int BarWidth, int Steps, TColor Start, TColor End)
{
    const TGradientBands Layout = GradientBands(BarWidth, Steps);
    // For 282 pixels and 64 steps, column 0 is already in band 17, as (0 + 70) / 4 gives 17, and
    // column 186 gives 64, past the last band.
    const int Band = (X - Layout.Origin) / Layout.Width;
    return Band < Layout.Count ? BandColour(Band, Layout.Count, Start, End) : End;
}

TColor GradientEndColour()
{
    return clGradientActiveCaption;
}

TColor CaptionTextColour(bool Active)
{
    return Active ? clCaptionText : clInactiveCaptionText;
}

TFont CaptionFont()
{
    return {"Tahoma", 11, true};
}

// ---- Labels ------------------------------------------------------------------

TColor FaceBehindControls()
{
    return SystemColours::clBtnFace;
}

void PaintEngravedText(TCanvas& Canvas, const TRect& Rect, const std::string& Text, const TFont& Font,
                       TTextFormat Format)
{
    // Crisp pixels: smoothed edges would blur the highlight into the face.
    Format.Aliased = true;
    // The highlight goes first so that the shadow-coloured text covers it where the two overlap.
    Canvas.Text(Rect.Moved(EngravedOffset.X, EngravedOffset.Y), Text, Font, clBtnHighlight, Format);
    Canvas.Text(Rect, Text, Font, clBtnShadow, Format);
}

void PaintLabel(TCanvas& Canvas, TSize Size, const std::string& Caption, const TFont& Font, bool Enabled,
                bool WordWrap)
{
    const TRect All{0, 0, Size.Width, Size.Height};
    TTextFormat Format;
    Format.WordWrap = WordWrap;
    if (Enabled)
        Canvas.Text(All, Caption, Font, clBtnText, Format);
    else
        PaintEngravedText(Canvas, All, Caption, Font, Format);
}

void PaintPushButton(TCanvas& Canvas, TSize Size, bool Down, bool Focused)
{
    // Unlike a window's frame, a button's outer ring is the light one.
    const TRect All{0, 0, Size.Width, Size.Height};
    Canvas.FillRect(All, clBtnFace);
    if (Down)
        PaintRings(Canvas, All, {cl3DDkShadow, clBtnHighlight}, {clBtnShadow, clBtnFace});
    else
        PaintRings(Canvas, All, {clBtnHighlight, cl3DDkShadow}, {clBtnFace, clBtnShadow});
    // Inset by the bevel's two rings on each side: on a button of 75 by 25 the dots lie on columns
    // 2 and 72 and rows 2 and 22.
    if (Focused)
        PaintFocusRect(Canvas, {2, 2, Size.Width - 4, Size.Height - 4});
}

void PaintFocusRect(TCanvas& Canvas, const TRect& Rect)
{
    const int R = Rect.Right() - 1, B = Rect.Bottom() - 1;
    // Each dot is a line that starts and ends on the same pixel. Both horizontal edges count from
    // the left, so their dots stand in the same columns.
    for (int X = Rect.Left; X <= R; X += 2) {
        Canvas.Line({X, Rect.Top}, {X, Rect.Top}, clBtnText);
        Canvas.Line({X, B}, {X, B}, clBtnText);
    }
    for (int Y = Rect.Top; Y <= B; Y += 2) {
        Canvas.Line({Rect.Left, Y}, {Rect.Left, Y}, clBtnText);
        Canvas.Line({R, Y}, {R, Y}, clBtnText);
    }
}
