/*
 * Draws a push button by hand from a state worked out afresh at each paint. State() reads Qt's
 * enabled, pressed, hover and focus flags, FaceColour() turns the result into a fill, and
 * paintEvent adds the frame and the caption. The state is not stored, so the enter and leave
 * handlers and the colour setters only have to ask for a repaint.
 */
#include "platform/widgets/FlatButton.h"

#include "platform/widgets/Engraved.h"

#include <QKeyEvent>
#include <QPainter>

TFlatButton::TFlatButton(const QString& Caption, QWidget* Parent)
    : QAbstractButton(Parent)
{
    setText(Caption);
    setAccessibleName(Caption);
    // Clicking gives the focus; Tab passes the button by.
    setFocusPolicy(Qt::ClickFocus);
}

void TFlatButton::SetColorFocused(const QColor& Colour)
{
    FColorFocused = Colour;
    update();
}

void TFlatButton::SetColorDown(const QColor& Colour)
{
    FColorDown = Colour;
    update();
}

void TFlatButton::SetColorHighLight(const QColor& Colour)
{
    FColorHighLight = Colour;
    update();
}

void TFlatButton::SetColorShadow(const QColor& Colour)
{
    FColorShadow = Colour;
    update();
}

TFlatButton::TState TFlatButton::State() const
{
    // The order of the tests is the priority: a disabled button never looks pressed or lit, and a
    // pressed one keeps the down colour while the pointer is over it.
    if (!isEnabled())
        return TState::Disabled;
    if (isDown())
        return TState::Down;
    if (underMouse() || hasFocus())
        return TState::Focused;
    return TState::Idle;
}

QColor TFlatButton::FaceColour(TState State) const
{
    switch (State) {
    case TState::Focused:
        return FColorFocused;
    case TState::Down:
        return FColorDown;
    case TState::Idle:
    case TState::Disabled:
        break;
    }
    // Idle and disabled faces blend into the parent; a button without a parent falls back on its
    // own palette.
    return parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window);
}

QSize TFlatButton::sizeHint() const
{
    // Leaves 8 pixels on the left and right of the text and 6 above and below.
    return QSize(fontMetrics().horizontalAdvance(text()) + 16, fontMetrics().height() + 12);
}

void TFlatButton::paintEvent(QPaintEvent*)
{
    const TState Current = State();
    QPainter Painter(this);
    Painter.fillRect(rect(), FaceColour(Current));

    const QRect Frame = rect();
    Painter.setPen(FColorHighLight);
    Painter.drawLine(Frame.topLeft(), Frame.topRight());
    Painter.drawLine(Frame.topLeft(), Frame.bottomLeft());
    // Drawn after the highlight, so the shadow colour wins the two corners that both share.
    Painter.setPen(FColorShadow);
    Painter.drawLine(Frame.bottomLeft(), Frame.bottomRight());
    Painter.drawLine(Frame.topRight(), Frame.bottomRight());

    const int Flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (Current == TState::Disabled) {
        DrawEngravedText(Painter, rect(), Flags, text());
    } else {
        Painter.setPen(palette().color(QPalette::ButtonText));
        Painter.drawText(rect(), Flags, text());
    }
}

void TFlatButton::enterEvent(QEnterEvent* Event)
{
    QAbstractButton::enterEvent(Event);
    update();
}

void TFlatButton::leaveEvent(QEvent* Event)
{
    QAbstractButton::leaveEvent(Event);
    update();
}

void TFlatButton::keyPressEvent(QKeyEvent* Event)
{
    // Only Space presses the button; Enter and Escape pass to nobody.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Escape) {
        // Accepting the event keeps Qt from passing the key on to the parent widget.
        Event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(Event);
}
