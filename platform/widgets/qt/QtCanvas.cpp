#include "platform/widgets/qt/QtCanvas.h"

#include "platform/widgets/qt/Fonts.h"

#include <QPainter>
#include <QIcon>
#include <QPixmap>

QString ResourcePath(const std::string& Resource)
{
    return QStringLiteral(":/") + QString::fromStdString(Resource);
}

void TQtCanvas::FillRect(const TRect& Rect, TColor Colour)
{
    FPainter.fillRect(ToQRect(Rect), ToQColor(Colour));
}

void TQtCanvas::Line(TPoint From, TPoint To, TColor Colour)
{
    FPainter.setPen(ToQColor(Colour));
    if (From == To)
        FPainter.drawPoint(From.X, From.Y);
    else
        FPainter.drawLine(From.X, From.Y, To.X, To.Y);
}

void TQtCanvas::Text(const TRect& Rect, const std::string& Text, const TFont& Font, TColor Colour,
                     const TTextFormat& Format)
{
    QFont Face = DesktopFont(Font);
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
    FPainter.drawText(ToQRect(Rect), Flags, QString::fromStdString(Text));
}

int TQtCanvas::TextWidth(const std::string& Text, const TFont& Font)
{
    return QFontMetrics(DesktopFont(Font)).horizontalAdvance(QString::fromStdString(Text));
}

void TQtCanvas::Picture(TPoint At, const std::string& Resource, TSize Size)
{
    FPainter.drawPixmap(At.X, At.Y, QIcon(ResourcePath(Resource)).pixmap(Size.Width, Size.Height));
}
