/*
 * Draws a link as coloured text and opens its address when a left click is completed. The press
 * sets FPressed and the release clears it; State combines that flag with the pointer's position at
 * the moment of painting, so the handlers only need to ask for a repaint.
 */
#include "platform/widgets/WebLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

TWebLabel::TWebLabel(const QString& Caption, const QString& Url, QWidget* Parent)
    : QLabel(Caption, Parent)
    , FUrl(Url)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt send the HoverEnter and HoverLeave events that event() turns into repaints.
    setAttribute(Qt::WA_Hover);
    // Transparent: the window shows through around the text.
    setAutoFillBackground(false);
    setToolTip(QStringLiteral("Visit our web site\n") + Url);
    setAccessibleName(Caption);
}

TWebLabel::TState TWebLabel::State() const
{
    // The press comes first, so the text stays red while the button is held, even with the pointer
    // dragged off the label.
    if (FPressed)
        return TState::Pressed;
    return underMouse() ? TState::Hover : TState::Normal;
}

QColor TWebLabel::StateColour(TState State)
{
    switch (State) {
    case TState::Hover:
        return QColor(0, 0, 128);
    case TState::Pressed:
        return QColor(255, 0, 0);
    case TState::Normal:
        break;
    }
    return QColor(0, 0, 255);
}

void TWebLabel::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    Painter.setPen(StateColour(State()));
    Painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextWordWrap, text());
}

void TWebLabel::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) {
        FPressed = true;
        update();
    }
    Event->accept();
}

void TWebLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    // Only a release that follows a left press on this label counts.
    if (Event->button() != Qt::LeftButton || !FPressed)
        return;
    FPressed = false;
    update();
    // Releasing outside the label cancels the click.
    if (rect().contains(Event->position().toPoint()))
        QDesktopServices::openUrl(QUrl(FUrl)); // a failure is not reported
}

bool TWebLabel::event(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    default:
        break;
    }
    return QLabel::event(Event);
}
