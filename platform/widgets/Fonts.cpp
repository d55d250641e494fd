#include "platform/widgets/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QStringList>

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

void RegisterClassicFonts()
{
    const std::pair<const char*, QStringList> Faces[] = {
        {"Tahoma", {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}},
        {"MS Sans Serif", {QStringLiteral("ms_sans_serif.ttf")}},
    };
    for (const auto& [Family, Files] : Faces) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(Family)))
            continue;
        for (const QString& File : Files)
            QFontDatabase::addApplicationFont(QLatin1String(WineFontFolder) + File);
    }
}

int TextCellHeight(const QFont& Font)
{
    // OS/2 table: usWinAscent at byte 74, usWinDescent at 76; head table:
    // unitsPerEm at byte 18.
    const QRawFont Raw = QRawFont::fromFont(Font);
    const QByteArray Os2 = Raw.fontTable("OS/2");
    const QByteArray Head = Raw.fontTable("head");
    if (Os2.size() < 78 || Head.size() < 20 || BigEndian16(Head, 18) == 0)
        return QFontMetrics(Font).height();
    const double Scale = Raw.pixelSize() / BigEndian16(Head, 18);
    return static_cast<int>(std::lround(BigEndian16(Os2, 74) * Scale) + std::lround(BigEndian16(Os2, 76) * Scale));
}
