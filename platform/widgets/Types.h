#pragma once

#include <cstdint>
#include <string>

// The small values our widget classes speak in, the same on every window
// system. Texts are UTF-8 std::string; sizes are pixels at 96 dots per inch.

struct TPoint {
    int X = 0;
    int Y = 0;

    constexpr TPoint operator+(TPoint Other) const { return {X + Other.X, Y + Other.Y}; }
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;

    constexpr bool operator==(const TSize&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // The first column and row outside the rectangle.
    [[nodiscard]] constexpr int Right() const { return Left + Width; }
    [[nodiscard]] constexpr int Bottom() const { return Top + Height; }
    [[nodiscard]] constexpr TPoint TopLeft() const { return {Left, Top}; }
    [[nodiscard]] constexpr TSize Size() const { return {Width, Height}; }
    [[nodiscard]] constexpr bool Contains(TPoint P) const
    {
        return P.X >= Left && P.X < Right() && P.Y >= Top && P.Y < Bottom();
    }
    // Shrunk by By pixels on every side.
    [[nodiscard]] constexpr TRect Deflated(int By) const
    {
        return {Left + By, Top + By, Width - 2 * By, Height - 2 * By};
    }
    [[nodiscard]] constexpr TRect Moved(int Dx, int Dy) const { return {Left + Dx, Top + Dy, Width, Height}; }
    constexpr bool operator==(const TRect&) const = default;
};

// An opaque colour.
struct TColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    constexpr bool operator==(const TColor&) const = default;
};

// A font as the windows ask for it: a face name, a height in pixels (the
// character height, as a negative font height means on the classic
// desktop), and boldness. Each window system finds the nearest face it has.
struct TFont {
    std::string Name;
    int Height = 11;
    bool Bold = false;

    bool operator==(const TFont&) const = default;
};

// A key that works anywhere in a window: a letter ('A' to 'Z') or a function
// key (1 to 12), with or without Ctrl.
struct TShortCut {
    char Letter = 0;
    int Function = 0;
    bool Ctrl = false;

    bool operator==(const TShortCut&) const = default;
    // As menus and hints write it: "Ctrl+O", "F1".
    [[nodiscard]] std::string Text() const
    {
        const std::string Key = Letter ? std::string(1, Letter) : "F" + std::to_string(Function);
        return Ctrl ? "Ctrl+" + Key : Key;
    }
};
