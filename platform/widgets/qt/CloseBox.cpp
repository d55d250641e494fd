#include "platform/widgets/qt/CloseBox.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/QtCanvas.h"

#include <QPainter>

TQtCloseBox::TQtCloseBox(QWidget* Parent)
    : QAbstractButton(Parent)
    , FPress(*this, CloseBoxBehaviour, [this] { click(); }, [this] { return CloseBoxFacts(FPress.Down()); })
{
    setAccessibleName(QString::fromStdString(CloseBoxFacts(false).Name));
}

void TQtCloseBox::paintEvent(QPaintEvent*)
{
    GuardEntry([&] {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        PaintCloseBox(Canvas, {width(), height()}, FPress.Down());
    });
}

bool TQtCloseBox::event(QEvent* Event)
{
    return GuardEntry([&] { return FPress.Event(Event); }) || QAbstractButton::event(Event);
}
