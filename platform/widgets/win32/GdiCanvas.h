#pragma once

#include "platform/widgets/common/Canvas.h"

#include <windows.h>

// The shared drawing code's canvas over a GDI device context.
class TGdiCanvas : public TCanvas {
public:
    explicit TGdiCanvas(HDC Dc) : FDc(Dc) {}

    void FillRect(const TRect& Rect, TColor Colour) override;
    void Line(TPoint From, TPoint To, TColor Colour) override;
    void Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
              const TTextFormat& Format) override;
    [[nodiscard]] int TextWidth(const std::string& Text, const TFont& Font) override;
    void Picture(TPoint At, const std::string& Resource, TSize Size) override;

private:
    HDC FDc;
};
