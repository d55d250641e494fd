#pragma once

#include "platform/widgets/common/PressRule.h"

#include <functional>

class QEvent;
class QWidget;

// Feeds the shared press rule from a clickable widget's events and does what
// it answers. Qt holds the pointer for the pressed widget by itself, so only
// the focus, the redraw and the action are left to do here.
class TQtPress {
public:
    TQtPress(QWidget& Widget, TPressTarget Target, std::function<void()> Fire);

    // True when the event was the rule's, and is taken.
    bool Event(QEvent* Event);
    [[nodiscard]] bool Down() const { return FRule.Down(); }

private:
    QWidget& FWidget;
    TPressRule FRule;
    std::function<void()> FFire;
};
