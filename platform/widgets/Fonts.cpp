#include "platform/widgets/Fonts.h"

#include <QStringList>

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
