#include "platform/widgets/qt/QtCanvas.h"

#include "platform/widgets/qt/Fonts.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QHash>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>

QString ResourcePath(const std::string& Resource)
{
    return QStringLiteral(":/") + QString::fromStdString(Resource);
}

QIcon ResourceIcon(const std::string& Resource)
{
    static QHash<QString, QIcon> Made;
    const QString Path = ResourcePath(Resource);
    if (const auto Found = Made.constFind(Path); Found != Made.constEnd())
        return *Found;
    QIcon Icon;
    static const QString Small = QStringLiteral("-16.png");
    if (Path.endsWith(Small)) {
        const QString Base = Path.chopped(Small.size());
        for (const int Size : {16, 32, 48})
            if (const QString Sibling = Base + QStringLiteral("-%1.png").arg(Size); QFile::exists(Sibling))
                Icon.addFile(Sibling, QSize(Size, Size));
    } else {
        Icon.addFile(Path);
    }
    return *Made.insert(Path, Icon);
}

void TQtCanvas::FillRect(const TRect& Rect, TColor Colour)
{
    FPainter.fillRect(ToQRect(Rect), ToQColor(Colour));
}

void TQtCanvas::Line(TPoint From, TPoint To, TColor Colour)
{
    // Filled as the whole pixels it covers, not stroked: at a fractional
    // scale a stroked one-pixel line at the widget's edge falls between
    // device pixels and vanishes, while a filled pixel always covers one.
    const int Left = std::min(From.X, To.X), Top = std::min(From.Y, To.Y);
    FPainter.fillRect(QRectF(Left, Top, std::abs(To.X - From.X) + 1, std::abs(To.Y - From.Y) + 1), ToQColor(Colour));
}

namespace {

// Bold is drawn as Windows draws a face that has no bold of its own: the
// regular glyphs struck again one device pixel to the right, and once more
// for every further whole step of scale. Asked of the font configuration
// instead, bold comes out as a real bold face on one machine, as Qt's own
// emboldening on another, and as the regular face on a third.
int ExtraStrokes(const TFont& Font, double Scale)
{
    return Font.Bold ? std::max(1, static_cast<int>(std::lround(Scale))) : 0;
}

TFont RegularOf(TFont Font)
{
    Font.Bold = false;
    return Font;
}

} // namespace

void TQtCanvas::Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
                     const TTextFormat& Format)
{
    QFont Face = DesktopFont(RegularOf(Font));
    if (Format.Aliased)
        Face.setStyleStrategy(QFont::NoAntialias);
    FPainter.setFont(Face);
    FPainter.setPen(ToQColor(Colour));
    int Flags = Format.Horizontal == TTextFormat::THorizontal::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    Flags |= Format.Vertical == TTextFormat::TVertical::Centre ? Qt::AlignVCenter : Qt::AlignTop;
    if (Format.SingleLine)
        Flags |= Qt::TextSingleLine;
    if (Format.WordWrap)
        Flags |= Qt::TextWordWrap;
    if (Format.Mnemonic)
        Flags |= Qt::TextShowMnemonic;
    const QString Shown = QString::fromStdString(Text);
    const double Ratio = Scale();
    for (int Stroke = 0; Stroke <= ExtraStrokes(Font, Ratio); ++Stroke)
        FPainter.drawText(QRectF(ToQRect(Rect)).translated(Stroke / Ratio, 0), Flags, Shown);
}

int TQtCanvas::TextWidth(const std::string& Text, const TFont& Font)
{
    // The extra strokes of bold reach past the last glyph's advance.
    const double Ratio = Scale();
    const int Overhang = static_cast<int>(std::ceil(ExtraStrokes(Font, Ratio) / Ratio));
    return QFontMetrics(DesktopFont(RegularOf(Font))).horizontalAdvance(QString::fromStdString(Text)) + Overhang;
}

void TQtCanvas::Picture(TPoint At, const std::string& Resource, TSize Size)
{
    // Drawn at the painter's device pixels, from the largest picture that helps.
    ResourceIcon(Resource).paint(&FPainter, QRect(At.X, At.Y, Size.Width, Size.Height));
}

double TQtCanvas::Scale() const
{
    return FPainter.device() ? FPainter.device()->devicePixelRatio() : 1.0;
}

void TQtCanvas::FillDeviceRect(const TRect& DeviceRect, TColor Colour)
{
    // The painter scales the layout's pixels to the device's; undone for
    // this one rectangle, whatever offset the painter has stays.
    const double Ratio = Scale();
    FPainter.save();
    FPainter.scale(1 / Ratio, 1 / Ratio);
    FPainter.fillRect(ToQRect(DeviceRect), ToQColor(Colour));
    FPainter.restore();
}
