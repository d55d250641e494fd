#include "platform/widgets/qt/Press.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

std::optional<TPressInput> PressInput(const QWidget& Widget, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
            return TPressInput::PointerDown;
        return std::nullopt;
    case QEvent::MouseMove: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (!(Mouse->buttons() & Qt::LeftButton))
            return std::nullopt;
        return Widget.rect().contains(Mouse->position().toPoint()) ? TPressInput::PointerInside
                                                                   : TPressInput::PointerOutside;
    }
    case QEvent::MouseButtonRelease: {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() != Qt::LeftButton)
            return std::nullopt;
        return Widget.rect().contains(Mouse->position().toPoint()) ? TPressInput::PointerUpInside
                                                                   : TPressInput::PointerUpOutside;
    }
    case QEvent::KeyPress: {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Space)
            return TPressInput::SpaceDown;
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
            return TPressInput::EnterDown;
        return std::nullopt;
    }
    case QEvent::KeyRelease: {
        // A held key repeats as releases and presses; only the last release counts.
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Space && !Key->isAutoRepeat())
            return TPressInput::SpaceUp;
        return std::nullopt;
    }
    case QEvent::FocusOut:
        return TPressInput::FocusLost;
    default:
        return std::nullopt;
    }
}

} // namespace

TQtPress::TQtPress(QWidget& Widget, TPressTarget Target, std::function<void()> Fire)
    : FWidget(Widget)
    , FRule(Target)
    , FFire(std::move(Fire))
{
}

bool TQtPress::Event(QEvent* Event)
{
    const std::optional<TPressInput> Input = PressInput(FWidget, Event);
    if (!Input)
        return false;
    const TPressAnswer Answer = FRule.Feed(*Input);
    if (Answer.TakeFocus)
        FWidget.setFocus(Qt::MouseFocusReason);
    if (Answer.Redraw)
        FWidget.update();
    if (Answer.Fire)
        FFire();
    // A lost focus is the widget's business too.
    return *Input != TPressInput::FocusLost;
}
