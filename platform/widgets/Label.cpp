/*
 * Shows a caption that resizes itself to its text while FAutoSize is on; QLabel paints it when
 * enabled, and DrawEngravedText when disabled.
 */
#include "platform/widgets/Label.h"

#include "platform/widgets/Engraved.h"
#include "platform/widgets/Fonts.h"

#include <QPainter>

TLabel::TLabel(const QString& Caption, QWidget* Parent)
    : QLabel(Caption, Parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetAutoSize(bool AutoSize)
{
    FAutoSize = AutoSize;
    FitToText();
}

void TLabel::SetCaption(const QString& Caption)
{
    setText(Caption);
    FitToText();
}

void TLabel::FitToText()
{
    if (FAutoSize)
        resize(fontMetrics().horizontalAdvance(text()), TextCellHeight(font()));
}

void TLabel::paintEvent(QPaintEvent* Event)
{
    if (isEnabled()) {
        QLabel::paintEvent(Event);
        return;
    }
    QPainter Painter(this);
    // QLabel keeps word wrap apart from the alignment, so the flag is added for the engraved text
    // to wrap too.
    int Flags = static_cast<int>(alignment());
    if (wordWrap())
        Flags |= Qt::TextWordWrap;
    DrawEngravedText(Painter, contentsRect(), Flags, text());
}
