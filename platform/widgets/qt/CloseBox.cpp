/*
 * Joins a Qt button to the shared press rule: FPress is offered each event before QAbstractButton,
 * its down state decides what is painted and reported to screen readers, and its callback calls
 * click().
 */
#include "platform/widgets/qt/CloseBox.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/QtCanvas.h"

#include <QPainter>

TQtCloseBox::TQtCloseBox(QWidget* Parent)
    : TGuarded(Parent)
    , FPress(*this, CloseBoxBehaviour, [this] { click(); }, [this] { return CloseBoxFacts(FPress.Down()); })
{
    setAccessibleName(QString::fromStdString(CloseBoxFacts(false).Name));
}

void TQtCloseBox::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    TQtCanvas Canvas(Painter);
    PaintCloseBox(Canvas, {width(), height()}, FPress.Down());
}

bool TQtCloseBox::Event(QEvent* Event)
{
    return FPress.Event(Event) || QAbstractButton::event(Event);
}
