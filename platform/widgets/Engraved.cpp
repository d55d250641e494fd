#include "platform/widgets/Engraved.h"

#include "platform/widgets/SystemColours.h"

#include <QPainter>

void DrawEngravedText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text)
{
    Painter.setPen(QColor(SystemColours::clBtnHighlight));
    Painter.drawText(Rect.translated(1, 1), Flags, Text);
    Painter.setPen(QColor(SystemColours::clBtnShadow));
    Painter.drawText(Rect, Flags, Text);
}
