#pragma once

#include "platform/widgets/Types.h"

#include <string>

// How a text sits in its rectangle; its lines are laid out by LayOutText
// (TextLayout.h), the same for every canvas.
struct TTextFormat {
    enum class THorizontal { Left, Centre };
    enum class TVertical { Top, Centre };

    THorizontal Horizontal = THorizontal::Left;
    TVertical Vertical = TVertical::Top;
    // One line, its line breaks shown as blanks; else the text breaks at them.
    bool SingleLine = false;
    // Breaks after blanks too, to fit the width.
    bool WordWrap = false;
    // "&" marks the next character as the control's access key.
    bool Mnemonic = false;
    // Crisp pixels, no smoothed edges: engraved text needs them.
    bool Aliased = false;
};

// What the shared drawing code paints with; each window system supplies one
// over its own painter. Coordinates are the control's own, in pixels.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual void FillRect(const TRect& Rect, TColor Colour) = 0;
    // A one-pixel line from From to To, both ends included; horizontal or vertical.
    virtual void Line(TPoint From, TPoint To, TColor Colour) = 0;
    virtual void Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
                      const TTextFormat& Format) = 0;
    [[nodiscard]] virtual int TextWidth(const std::string& Text, const TFont& Font) = 0;
    // A picture from the program's resources, by name ("quorvel-16.png"), at its own size.
    virtual void Picture(TPoint At, const std::string& Resource, TSize Size) = 0;

    // How many device pixels one pixel of the layout spans, on each axis.
    [[nodiscard]] virtual double Scale() const = 0;
    // A rectangle of device pixels, counted from the same corner, for shapes
    // that stay crisp at any scale instead of growing blocky.
    virtual void FillDeviceRect(const TRect& DeviceRect, TColor Colour) = 0;
};
