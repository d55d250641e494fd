#pragma once

#include "platform/widgets/common/Canvas.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRect>

class QPainter;

// The shared drawing code's canvas over a QPainter.
class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QPainter& Painter) : FPainter(Painter) {}

    void FillRect(const TRect& Rect, TColor Colour) override;
    void Line(TPoint From, TPoint To, TColor Colour) override;
    void Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
              const TTextFormat& Format) override;
    [[nodiscard]] int TextWidth(const std::string& Text, const TFont& Font) override;
    void Picture(TPoint At, const std::string& Resource, TSize Size) override;
    [[nodiscard]] double Scale() const override;
    void FillDeviceRect(const TRect& DeviceRect, TColor Colour) override;

private:
    QPainter& FPainter;
};

[[nodiscard]] inline QColor ToQColor(TColor Colour)
{
    return QColor(Colour.Red, Colour.Green, Colour.Blue);
}

[[nodiscard]] inline TColor FromQColor(const QColor& Colour)
{
    return {static_cast<std::uint8_t>(Colour.red()), static_cast<std::uint8_t>(Colour.green()),
            static_cast<std::uint8_t>(Colour.blue())};
}

[[nodiscard]] inline QRect ToQRect(const TRect& Rect)
{
    return QRect(Rect.Left, Rect.Top, Rect.Width, Rect.Height);
}

[[nodiscard]] inline TRect FromQRect(const QRect& Rect)
{
    return {Rect.left(), Rect.top(), Rect.width(), Rect.height()};
}

// A picture of the program's resources, by its name; and the picture itself,
// read as the PNG file it is.
[[nodiscard]] QString ResourcePath(const std::string& Resource);
[[nodiscard]] QPixmap ResourcePixmap(const std::string& Resource);
// An icon from a picture "<name>-16.png" and its 32 and 48 pixel siblings,
// where they exist, so that it is sharp at every scale.
[[nodiscard]] QIcon ResourceIcon(const std::string& Resource);
