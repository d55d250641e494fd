#pragma once

#include "platform/widgets/common/Behaviour.h"
#include "platform/widgets/common/PressRule.h"

#include <functional>

class QEvent;
class QWidget;

// A clickable widget's half of its control's description: it gives the
// widget its focus policy and hover as described, feeds the shared press
// rule from the widget's events and does what it answers, keeps the keys
// described from the window, and answers screen readers from the control's
// facts (one accessible interface serves every clickable widget). Qt holds
// the pointer for the pressed widget by itself.
class TQtPress {
public:
    TQtPress(QWidget& Widget, const TClickBehaviour& Behaviour, std::function<void()> Fire,
             std::function<TAccessibleFacts()> Facts);
    ~TQtPress();
    TQtPress(const TQtPress&) = delete;
    TQtPress& operator=(const TQtPress&) = delete;

    // True when the event was the description's, and is taken.
    bool Event(QEvent* Event);
    [[nodiscard]] bool Down() const { return FRule.Down(); }
    [[nodiscard]] const TClickBehaviour& Behaviour() const { return FRule.Behaviour(); }
    [[nodiscard]] TAccessibleFacts Facts() const { return FFacts(); }
    void Fire() const { FFire(); }

    // The press of a clickable widget, while it lives; else none.
    [[nodiscard]] static const TQtPress* Of(const QWidget* Widget);

private:

    QWidget& FWidget;
    TPressRule FRule;
    std::function<void()> FFire;
    std::function<TAccessibleFacts()> FFacts;
};

// Tells screen readers that the states marked in Changed have changed on Widget.
void AnnounceStates(QWidget& Widget, const TAccessibleStates& Changed);
