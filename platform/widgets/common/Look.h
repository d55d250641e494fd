#pragma once

#include "platform/widgets/Colours.h"
#include "platform/widgets/Types.h"
#include "platform/widgets/common/Canvas.h"

#include <string>

// What our windows look like, decided once for every window system: the
// system colours, the frames of forms and their close box, the title bar's
// gradient, bevels, labels, metrics and placement. Pure functions; the Paint
// functions only paint what these decide. Each control's own look is in its
// own files.

// ---- Forms: frame, title bar, close box, placement -------------------------

namespace FormMetrics {
// The frame around the client area.
constexpr int FrameWidth = 3;
constexpr int CaptionHeight = 18;
// The line of face colour between the title bar and the client area.
constexpr int CaptionGap = 1;
constexpr TSize CloseBoxSize{16, 14};
constexpr int CloseBoxMargin = 2;
constexpr int SmallIconSize = 16;
} // namespace FormMetrics

// The whole window around a client area of ClientSize.
[[nodiscard]] TSize FormSize(TSize ClientSize);
// Where the client area, the title bar, the close box and the bar's icon sit
// in a window of FormSize pixels.
[[nodiscard]] TRect ClientRect(TSize FormSize);
[[nodiscard]] TRect CaptionRect(TSize FormSize);
[[nodiscard]] TRect CloseBoxRect(TSize FormSize);
[[nodiscard]] TRect CaptionIconRect(TSize FormSize);
// Where the system menu opens when asked from the keyboard or the icon:
// just under the title bar's left end.
[[nodiscard]] TPoint SystemMenuPoint(TSize FormSize);
// The system menu of a window of fixed size with neither minimise nor
// maximise box, top to bottom: Move and Close, a separator between them.
enum class TSystemCommand { None, Move, Close };
struct TSystemMenuEntry {
    const char* Caption; // none for the separator
    TSystemCommand Command;
};
inline constexpr TSystemMenuEntry SystemMenuEntries[] = {
    {"&Move", TSystemCommand::Move},
    {nullptr, TSystemCommand::None},
    {"&Close\tAlt+F4", TSystemCommand::Close},
};

// A window of Size centred over Around, never left of or above 0; and
// moved back within Screen where it would pass an edge.
[[nodiscard]] TPoint CentredOver(const TRect& Around, TSize Size);
[[nodiscard]] TPoint CentredOver(const TRect& Around, TSize Size, const TRect& Screen);
// The file dialog on its monitor: centred across, a third of the way down,
// moved back within Available (the monitor less its panels) where that
// would put it past an edge.
[[nodiscard]] TPoint DialogPlacement(const TRect& Monitor, TSize Size);
[[nodiscard]] TPoint DialogPlacement(const TRect& Monitor, const TRect& Available, TSize Size);

// A classic two-line bevel inside Rect: raised, or sunken while pressed.
void PaintBevel(TCanvas& Canvas, const TRect& Rect, bool Sunken);
// The frame of a window of FormSize, with the plain title bar that a caption
// component paints over.
void PaintFormFrame(TCanvas& Canvas, TSize FormSize, bool Active);
// The close box: face, bevel and a two-pixel cross, nudged while pressed; the
// cross is drawn in device pixels, so that it stays a clean diagonal when scaled.
void PaintCloseBox(TCanvas& Canvas, TSize Size, bool Down);

// ---- The gradient title bar -------------------------------------------------

// The gradient's geometry over a bar of BarWidth pixels: equal bands of whole
// pixels (never more than pixels, at least two), begun a quarter of the
// bar's width left of the visible part.
struct TGradientBands {
    int Origin; // x of the first band's left edge, negative
    int Count;
    int Width;

    bool operator==(const TGradientBands&) const = default;
};
[[nodiscard]] TGradientBands GradientBands(int BarWidth, int Steps);
// Band Band of Count, mixed per channel from Start to End.
[[nodiscard]] TColor BandColour(int Band, int Count, TColor Start, TColor End);
// The active bar's colour at column X; right of the last band, the end colour.
[[nodiscard]] TColor GradientColourAt(int X, int BarWidth, int Steps, TColor Start, TColor End);
// The active bar ends in the system's gradient end of the active caption.
[[nodiscard]] TColor GradientEndColour();
[[nodiscard]] TColor CaptionBarColour(bool Active); // the plain bar
[[nodiscard]] TColor CaptionTextColour(bool Active);
// Tahoma -11 bold.
[[nodiscard]] TFont CaptionFont();
// Text shortened with "..." until it fits Width, as Measure measures it.
template <typename TMeasure>
[[nodiscard]] std::string Elided(const std::string& Text, int Width, TMeasure Measure);

// ---- Labels and what every control shares -----------------------------------

// Labels, the link and pictures paint no background: the form's face shows
// around their text. Where child windows cannot be transparent, a control
// fills itself with it first.
[[nodiscard]] TColor FaceBehindControls();

// Disabled text as the classic desktop draws it: a highlight copy this far
// down and right, the shadow-coloured text over it.
constexpr TPoint EngravedOffset{1, 1};
void PaintEngravedText(TCanvas& Canvas, const TRect& Rect, const std::string& Text, const TFont& Font,
                       TTextFormat Format);
void PaintLabel(TCanvas& Canvas, TSize Size, const std::string& Caption, const TFont& Font, bool Enabled,
                bool WordWrap);

// A classic push button without its caption, as the Windows desktop draws
// one: raised two pixels deep (highlight and face above and left, dark
// shadow and shadow below and right), sunk while pressed, and with the
// keyboard focus a dotted rectangle just inside the raised edge. A pressed
// button's caption goes a pixel down and right.
void PaintPushButton(TCanvas& Canvas, TSize Size, bool Down, bool Focused);
constexpr int PushButtonCaptionShift = 1;
// The classic focus mark: a rectangle of every other pixel, just inside Rect.
void PaintFocusRect(TCanvas& Canvas, const TRect& Rect);

// ---- Templates --------------------------------------------------------------

template <typename TMeasure>
std::string Elided(const std::string& Text, int Width, TMeasure Measure)
{
    if (Measure(Text) <= Width)
        return Text;
    const std::string Dots = "...";
    std::string Kept = Text;
    while (!Kept.empty() && Measure(Kept + Dots) > Width) {
        // Drop one whole UTF-8 character from the end.
        std::size_t Cut = Kept.size() - 1;
        while (Cut > 0 && (static_cast<unsigned char>(Kept[Cut]) & 0xC0) == 0x80)
            --Cut;
        Kept.resize(Cut);
    }
    return Kept + Dots;
}
