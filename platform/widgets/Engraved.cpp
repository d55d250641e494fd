#include "platform/widgets/Engraved.h"

#include "platform/widgets/SystemColours.h"

#include <QPainter>

void DrawEngravedText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text)
{
    // Crisp pixels, as the classic desktop draws it: smoothed edges would
    // blur the highlight into the face.
    QFont Crisp = Painter.font();
    Crisp.setStyleStrategy(QFont::NoAntialias);
    Painter.setFont(Crisp);
    Painter.setPen(QColor(SystemColours::clBtnHighlight));
    Painter.drawText(Rect.translated(1, 1), Flags, Text);
    Painter.setPen(QColor(SystemColours::clBtnShadow));
    Painter.drawText(Rect, Flags, Text);
}
