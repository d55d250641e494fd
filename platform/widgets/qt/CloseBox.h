#pragma once

#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/Press.h"

#include <QAbstractButton>

// The close box at the right end of a title bar of ours: a Qt button for
// screen readers, pressed by the rule every clickable control shares, and
// never taking the focus. Its click closes nothing by itself: connect it.
class TQtCloseBox : public TGuarded<QAbstractButton> {
    Q_OBJECT

public:
    explicit TQtCloseBox(QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool Event(QEvent* Event) override;

private:
    TQtPress FPress;
};
