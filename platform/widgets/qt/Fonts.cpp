#include "platform/widgets/qt/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Where Debian's fonts-wine package puts Wine's fonts.
constexpr char WineFontFolder[] = "/usr/share/wine/fonts/";

quint16 BigEndian16(const QByteArray& Table, int Offset)
{
    return static_cast<quint16>((static_cast<quint8>(Table[Offset]) << 8) | static_cast<quint8>(Table[Offset + 1]));
}

} // namespace

QFont DesktopFont(const QString& Family, int PixelSize, bool Bold)
{
    // Liberation Sans keeps the width of the classic faces, so captions that
    // fit them fit here too.
    QFont Font;
    Font.setFamilies({Family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    Font.setPixelSize(PixelSize);
    Font.setBold(Bold);
    Font.setStyleHint(QFont::SansSerif);
    return Font;
}

namespace {

// A face that exists only as bitmaps (Wine's MS Sans Serif has 13, 16 and 20
// pixel strikes) cannot be drawn at a scaled size: Qt spaces its small glyphs
// at the scaled widths and the text falls apart. Above one device pixel per
// pixel it is replaced by Tahoma, scalable, its letters set closer to take
// the bitmap face's widths, so that every text still fits where it fitted.
// (Qt rounds small stretches of a face away, so spacing does it instead.)
QFont ScalableInstead(const QFont& Wanted, qreal Ratio)
{
    if (qFuzzyCompare(Ratio, 1.0) || QFontDatabase::isScalable(QFontInfo(Wanted).family()))
        return Wanted;
    QFont Scalable = DesktopFont(QStringLiteral("Tahoma"), Wanted.pixelSize(), Wanted.bold());
    // The closest spacing that makes none of these wider than in the bitmap
    // face: lower case with blanks, capitals, digits and punctuation.
    const QFontMetricsF Bitmap(Wanted);
    const QFontMetricsF Instead(Scalable);
    qreal Spacing = 0;
    for (const QString& Sample : {QStringLiteral("visit my site for more save state editors"),
                                 QStringLiteral("the quick brown fox jumps over the lazy dog"),
                                 QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"),
                                 QStringLiteral("0123456789 https://www.example.org/ (:.,-)")})
        Spacing = std::min(Spacing, (Bitmap.horizontalAdvance(Sample) - Instead.horizontalAdvance(Sample)) / Sample.size());
    Scalable.setLetterSpacing(QFont::AbsoluteSpacing, Spacing);
    return Scalable;
}

} // namespace

QFont DesktopFont(const TFont& Font, qreal Ratio)
{
    // The same few fonts are asked for at every paint.
    static QHash<QString, QFont> Made;
    const QString Key = QString::fromStdString(Font.Name) + QLatin1Char('/') + QString::number(Font.Height) +
                        (Font.Bold ? QStringLiteral("/b") : QString()) + QLatin1Char('@') + QString::number(Ratio);
    if (const auto Found = Made.constFind(Key); Found != Made.constEnd())
        return *Found;
    return *Made.insert(
        Key, ScalableInstead(DesktopFont(QString::fromStdString(Font.Name), Font.Height, Font.Bold), Ratio));
}

void RegisterClassicFonts()
{
    // Not Wine's tahomabd.ttf: its outlines are as thin as the regular
    // face's (Wine's own drawing makes them bold), so the bold caption would
    // come out regular. Without it Qt makes Tahoma bold itself, close to the
    // ink of the Windows caption.
    const QStringList Files{QStringLiteral("tahoma.ttf"),
                            QStringLiteral("ms_sans_serif.ttf")};
    // Registered whether or not the desktop has faces of those names: asking
    // would load the whole font configuration before the first window needs
    // it, and Wine's faces keep the classic metrics either way.
    for (const QString& File : Files)
        QFontDatabase::addApplicationFont(QLatin1String(WineFontFolder) + File);
}

TTextCell TextCell(const QFont& Font)
{
    // Reading the font's tables is slow next to everything else a window
    // does at start-up, and the windows ask for few fonts: keep each answer.
    static QHash<QString, TTextCell> Known;
    const QString Key = Font.key();
    if (const auto Found = Known.constFind(Key); Found != Known.constEnd())
        return *Found;

    // OS/2 table: usWinAscent at byte 74, usWinDescent at 76; head table:
    // unitsPerEm at byte 18.
    const QRawFont Raw = QRawFont::fromFont(Font);
    const QByteArray Os2 = Raw.fontTable("OS/2");
    const QByteArray Head = Raw.fontTable("head");
    const QFontMetrics Metrics(Font);
    TTextCell Cell{Metrics.ascent(), Metrics.height()};
    if (Os2.size() >= 78 && Head.size() >= 20 && BigEndian16(Head, 18) != 0) {
        const double Scale = Raw.pixelSize() / BigEndian16(Head, 18);
        Cell.Ascent = static_cast<int>(std::lround(BigEndian16(Os2, 74) * Scale));
        Cell.Height = Cell.Ascent + static_cast<int>(std::lround(BigEndian16(Os2, 76) * Scale));
    }
    Known.insert(Key, Cell);
    return Cell;
}
