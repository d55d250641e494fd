#pragma once

#include <QRect>

class QPainter;
class QString;

// Disabled text as the classic desktop draws it: a highlight copy one pixel
// down and right, the shadow-coloured text over it.
void DrawEngravedText(QPainter& Painter, const QRect& Rect, int Flags, const QString& Text);
