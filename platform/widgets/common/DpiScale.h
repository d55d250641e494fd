#pragma once

#include "platform/widgets/Types.h"

// The layout's pixels (96 dots per inch) in the pixels of a screen of Dpi
// dots per inch, where the window system leaves the scaling to the program.
// Rectangles scale by their edges, so that neighbours still meet.
struct TDpiScale {
    static constexpr int Base = 96;
    int Dpi = Base;

    [[nodiscard]] constexpr int Px(int Logical) const { return Round(Logical * Dpi, Base); }
    [[nodiscard]] constexpr TSize Px(TSize Size) const { return {Px(Size.Width), Px(Size.Height)}; }
    [[nodiscard]] constexpr TPoint Px(TPoint Point) const { return {Px(Point.X), Px(Point.Y)}; }
    [[nodiscard]] constexpr TRect Px(const TRect& Rect) const
    {
        return {Px(Rect.Left), Px(Rect.Top), Px(Rect.Right()) - Px(Rect.Left), Px(Rect.Bottom()) - Px(Rect.Top)};
    }
    [[nodiscard]] TFont Px(const TFont& Font) const { return {Font.Name, Px(Font.Height), Font.Bold}; }
    // The layout's pixel that a device pixel lies in: the last whose scaled
    // edge is not past it.
    [[nodiscard]] constexpr TPoint Logical(TPoint Device) const { return {Within(Device.X), Within(Device.Y)}; }
    // The fewest layout pixels that cover Device pixels.
    [[nodiscard]] constexpr int LogicalCover(int Device) const { return (Device * Base + Dpi - 1) / Dpi; }
    [[nodiscard]] constexpr int LogicalNearest(int Device) const { return Round(Device * Base, Dpi); }

private:
    // Halves away from zero, as MulDiv rounds.
    static constexpr int Round(int Numerator, int Denominator)
    {
        return Numerator >= 0 ? (Numerator + Denominator / 2) / Denominator
                              : -((-Numerator + Denominator / 2) / Denominator);
    }
    // The largest L with Px(L) <= Device: L * Dpi / Base < Device + 1/2.
    [[nodiscard]] constexpr int Within(int Device) const
    {
        const int Numerator = (2 * Device + 1) * (Base / 2) - 1;
        return Numerator >= 0 ? Numerator / Dpi : -((-Numerator + Dpi - 1) / Dpi);
    }
};
