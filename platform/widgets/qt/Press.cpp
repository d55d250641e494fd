#include "platform/widgets/qt/Press.h"

#include "platform/widgets/common/Guard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

std::optional<TKey> KeyOf(const QKeyEvent& Event)
{
    switch (Event.key()) {
    case Qt::Key_Space:
        return TKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    case Qt::Key_Escape:
        return TKey::Escape;
    default:
        return std::nullopt;
    }
}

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
        const std::optional<TKey> Key = KeyOf(*static_cast<QKeyEvent*>(Event));
        if (Key == TKey::Space)
            return TPressInput::SpaceDown;
        if (Key == TKey::Enter)
            return TPressInput::EnterDown;
        return std::nullopt;
    }
    case QEvent::KeyRelease: {
        // A held key repeats as releases and presses; only the last release counts.
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (KeyOf(*Key) == TKey::Space && !Key->isAutoRepeat())
            return TPressInput::SpaceUp;
        return std::nullopt;
    }
    case QEvent::FocusOut:
        return TPressInput::FocusLost;
    // Qt ends a press without telling the widget where the widget is
    // disabled or hidden, or its window loses the activation, as when a
    // modal window comes up: to the rule, another window took the pointer.
    case QEvent::EnabledChange:
        return Widget.isEnabled() ? std::nullopt : std::optional(TPressInput::CaptureLost);
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
        return TPressInput::CaptureLost;
    default:
        return std::nullopt;
    }
}

// Whether a user could press Widget now: it is enabled and shown, and no
// modal window blocks its window. A screen reader's action does what a
// click would, and only where a click could reach.
bool WithinReach(const QWidget& Widget)
{
    if (!Widget.isEnabled() || !Widget.isVisible())
        return false;
    const QWidget* Modal = QApplication::activeModalWidget();
    return !Modal || Modal == Widget.window() || Modal->isAncestorOf(&Widget);
}

Qt::FocusPolicy FocusPolicy(const TClickBehaviour& Behaviour)
{
    return static_cast<Qt::FocusPolicy>((Behaviour.TabStop ? Qt::TabFocus : 0) |
                                        (Behaviour.ClickTakesFocus ? Qt::ClickFocus : 0));
}

// The clickable widgets alive, each with its press; screen readers' calls
// find the press through it, never past its end.
QHash<const QWidget*, TQtPress*>& Presses()
{
    static QHash<const QWidget*, TQtPress*> Alive;
    return Alive;
}

QAccessible::State QtStates(const TAccessibleStates& States)
{
    QAccessible::State State;
    State.focusable = States.Focusable;
    State.focused = States.Focused;
    State.pressed = States.Pressed;
    State.checked = States.Checked;
    State.disabled = States.Disabled;
    return State;
}

QAccessible::Role QtRole(TAccessibleRole Role)
{
    switch (Role) {
    case TAccessibleRole::CheckBox:
        return QAccessible::CheckBox;
    case TAccessibleRole::Link:
        return QAccessible::Link;
    case TAccessibleRole::PushButton:
        break;
    }
    return QAccessible::Button;
}

QString QtAction(TAccessibleAction Action)
{
    return Action == TAccessibleAction::Toggle ? QAccessibleActionInterface::toggleAction()
                                               : QAccessibleActionInterface::pressAction();
}

QAccessibleInterface* AccessibleClickable(const QString&, QObject* Object);

} // namespace

// What screen readers learn of a clickable widget: its control's facts, in
// Qt's terms, and an action that clicks it. Anything the facts leave open
// (a description, the parent, the place) is Qt's own answer for a widget.
class TAccessibleClickable : public QAccessibleWidget {
public:
    TAccessibleClickable(QWidget* Widget, TAccessibleRole Role) : QAccessibleWidget(Widget, QtRole(Role)) {}

    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        if (const TQtPress* Press = Ours()) {
            const TAccessibleFacts Facts = Press->Facts();
            State.focusable = Facts.States.Focusable;
            State.focused = Facts.States.Focused;
            State.pressed = Facts.States.Pressed;
            State.checkable = Facts.Role == TAccessibleRole::CheckBox;
            State.checked = Facts.States.Checked;
            State.disabled = Facts.States.Disabled;
        }
        return State;
    }

    QString text(QAccessible::Text Kind) const override
    {
        if (const TQtPress* Press = Ours()) {
            const TAccessibleFacts Facts = Press->Facts();
            if (Kind == QAccessible::Name && !Facts.Name.empty())
                return QString::fromStdString(Facts.Name);
            if (Kind == QAccessible::Value && !Facts.Value.empty())
                return QString::fromStdString(Facts.Value);
        }
        return QAccessibleWidget::text(Kind);
    }

    QStringList actionNames() const override
    {
        if (const TQtPress* Press = Ours(); Press && WithinReach(*widget()))
            return {QtAction(Press->Behaviour().Action)};
        return {};
    }

    void doAction(const QString& Action) override
    {
        GuardEntry([&] {
            if (const TQtPress* Press = Ours(); Press && Action == QtAction(Press->Behaviour().Action)) {
                if (WithinReach(*widget()))
                    Press->Fire();
                return;
            }
            QAccessibleWidget::doAction(Action);
        });
    }

    QStringList keyBindingsForAction(const QString& Action) const override
    {
        const TQtPress* Press = Ours();
        if (Press && Action == QtAction(Press->Behaviour().Action) && Press->Behaviour().Fires.Has(TKey::Enter))
            return {QStringLiteral("Return")};
        return QAccessibleWidget::keyBindingsForAction(Action);
    }

private:
    [[nodiscard]] const TQtPress* Ours() const { return TQtPress::Of(widget()); }
};

namespace {

QAccessibleInterface* AccessibleClickable(const QString&, QObject* Object)
{
    return GuardEntry([&]() -> QAccessibleInterface* {
        const auto* Widget = qobject_cast<QWidget*>(Object);
        if (const TQtPress* Press = Widget ? TQtPress::Of(Widget) : nullptr)
            return new TAccessibleClickable(const_cast<QWidget*>(Widget), Press->Behaviour().Role);
        return nullptr;
    });
}

} // namespace

TQtPress::TQtPress(QWidget& Widget, const TClickBehaviour& Behaviour, std::function<void()> Fire,
                   std::function<TAccessibleFacts()> Facts)
    : FWidget(Widget)
    , FRule(Behaviour)
    , FFire(std::move(Fire))
    , FFacts(std::move(Facts))
{
    static const bool Installed = [] {
        QAccessible::installFactory(AccessibleClickable);
        return true;
    }();
    (void)Installed;
    Presses().insert(&Widget, this);
    Widget.setFocusPolicy(FocusPolicy(Behaviour));
    Widget.setAttribute(Qt::WA_Hover, Behaviour.TracksHover);
}

TQtPress::~TQtPress()
{
    Presses().remove(&FWidget);
}

const TQtPress* TQtPress::Of(const QWidget* Widget)
{
    return Presses().value(Widget);
}

bool TQtPress::Event(QEvent* Event)
{
    const TClickBehaviour& Behaviour = FRule.Behaviour();
    switch (Event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        if (Behaviour.TracksHover)
            FWidget.update();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        FWidget.update();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (const std::optional<TKey> Key = KeyOf(*static_cast<QKeyEvent*>(Event)); !Key || !Behaviour.Takes(*Key))
            return false;
        break;
    default:
        break;
    }
    std::optional<TPressInput> Input = PressInput(FWidget, Event);
    // A disabled widget takes no press: Qt hands it the pointer's events
    // before it drops them.
    if (Input && FromTheUser(*Input) && !FWidget.isEnabled())
        Input.reset();
    if (Input) {
        const TPressAnswer Answer = FRule.Feed(*Input);
        if (Answer.TakeFocus)
            FWidget.setFocus(Qt::MouseFocusReason);
        if (Answer.Redraw) {
            FWidget.update();
            AnnounceStates(FWidget, {.Pressed = true});
        }
        if (Answer.Fire)
            FFire();
    }
    // A key it keeps is taken even where it does nothing; a lost focus, and
    // the ends of a press that Qt tells in its own events, are the widget's
    // business too.
    if (Event->type() == QEvent::KeyPress)
        return true;
    return Input && FromTheUser(*Input);
}

void AnnounceStates(QWidget& Widget, const TAccessibleStates& Changed)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent Event(&Widget, QtStates(Changed));
    QAccessible::updateAccessibility(&Event);
}
