#pragma once

#include "platform/widgets/common/Canvas.h"
#include "platform/widgets/common/DpiScale.h"
#include "platform/widgets/common/Look.h"

#include <windows.h>

// Where one of our windows sits in its form's layout: the form's scale, the
// window's corner in the form (in the layout's pixels, 96 dots per inch) and
// its size there. Each window's pixels scale as the form's own would at that
// place, so that neighbouring windows and lines still meet at any scale.
struct TLayout {
    TDpiScale Scale;
    TPoint Origin;
    TSize Size;

    // A rectangle of the window, in the layout's pixels, in its device pixels.
    [[nodiscard]] TRect Device(const TRect& Rect) const
    {
        const TPoint Corner = Scale.Px(Origin);
        return Scale.Px(Rect.Moved(Origin.X, Origin.Y)).Moved(-Corner.X, -Corner.Y);
    }
    // The whole window in device pixels.
    [[nodiscard]] TSize DeviceSize() const { return Device({0, 0, Size.Width, Size.Height}).Size(); }
};

// The shared drawing code's canvas over a GDI device context, in the
// layout's pixels, scaled to the window's dots per inch.
class TGdiCanvas : public TCanvas {
public:
    explicit TGdiCanvas(HDC Dc, const TLayout& Layout = {}) : FDc(Dc), FLayout(Layout) {}

    // The painted window's size in the layout's pixels.
    [[nodiscard]] TSize Size() const { return FLayout.Size; }

    void FillRect(const TRect& Rect, TColor Colour) override;
    void Line(TPoint From, TPoint To, TColor Colour) override;
    void Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
              const TTextFormat& Format) override;
    [[nodiscard]] int TextWidth(const std::string& Text, const TFont& Font) override;
    void Picture(TPoint At, const std::string& Resource, TSize Size) override;
    [[nodiscard]] double Scale() const override
    {
        return FLayout.Scale.Dpi / static_cast<double>(TDpiScale::Base);
    }
    void FillDeviceRect(const TRect& DeviceRect, TColor Colour) override;

private:
    HDC FDc;
    TLayout FLayout;
};

[[nodiscard]] constexpr COLORREF ToColorRef(TColor Colour)
{
    return RGB(Colour.Red, Colour.Green, Colour.Blue);
}

// A solid brush of one colour, kept for the life of the program.
[[nodiscard]] HBRUSH SolidBrush(TColor Colour);

// Paints a window through the shared canvas, double-buffered, in WM_PAINT;
// the canvas knows the window's layout (see LayoutOf).
template <typename TPaint>
void PaintBuffered(HWND Window, TPaint Paint);

void PaintBufferedWith(HWND Window, void (*Paint)(TGdiCanvas&, void*), void* Context);

template <typename TPaint>
void PaintBuffered(HWND Window, TPaint Paint)
{
    PaintBufferedWith(
        Window, [](TGdiCanvas& Canvas, void* Context) { (*static_cast<TPaint*>(Context))(Canvas); },
        &Paint);
}
