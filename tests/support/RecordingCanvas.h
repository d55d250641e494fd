#pragma once

#include "platform/widgets/common/Canvas.h"

#include <string>
#include <vector>

// Records the texts the shared drawing code paints, where and how, to check
// what it decides; every character measures a pixel, and nothing else is
// painted.
class TRecordingCanvas : public TCanvas {
public:
    struct TText {
        TRect Rect;
        std::string Text;
        TColor Colour;
        bool Aliased;
    };
    std::vector<TText> Texts;

    void FillRect(const TRect&, TColor) override {}
    void Line(TPoint, TPoint, TColor) override {}
    void Text(const TRect& Rect, const std::string& Text, const TFont&, TColor Colour, const TTextFormat& Format) override
    {
        Texts.push_back({Rect, Text, Colour, Format.Aliased});
    }
    int TextWidth(const std::string& Text, const TFont&) override { return static_cast<int>(Text.size()); }
    void Picture(TPoint, const std::string&, TSize) override {}
    double Scale() const override { return 1; }
    void FillDeviceRect(const TRect&, TColor) override {}
};
