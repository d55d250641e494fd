#include "platform/widgets/qt/CloseBox.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/QtCanvas.h"

#include <QPainter>

TQtCloseBox::TQtCloseBox(QWidget* Parent)
    : QAbstractButton(Parent)
    , FPress(*this, TPressTarget::CloseBox, [this] { click(); })
{
    setFocusPolicy(Qt::NoFocus);
    // Not "Close": the main window has a button of that name.
    setAccessibleName(QStringLiteral("Close window"));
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
