#include "platform/widgets/WebLabel.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Press.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>
#include <QWidget>

namespace {

// A plain widget, not a QLabel: the text is painted by the shared code, and
// a QLabel that takes the focus keeps a text document of its own, laid out
// (its face loaded) when the window is polished at start-up, shown or not.
class TQtWebLabel : public QWidget {
    // A class name of its own, so that its accessible interface is ours.
    Q_OBJECT

public:
    TQtWebLabel(TWebLabel& Label, QWidget* Parent)
        : QWidget(Parent)
        , FLabel(Label)
        , FPress(*this, TPressTarget::Link, [this] { FLabel.Open(); })
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // Reached by Tab; a click opens the link and leaves the focus where
        // it was, so that Enter goes on pressing OK.
        setFocusPolicy(Qt::TabFocus);
        // Transparent: the window shows through around the text.
        setAutoFillBackground(false);
        setAccessibleName(QString::fromStdString(Label.Caption()));
        setAccessibleDescription(QString::fromStdString(Label.Url()));
    }

    [[nodiscard]] TWebLabel& Label() const { return FLabel; }
    [[nodiscard]] bool Pressed() const { return FPress.Down(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        GuardEntry([&] {
            QPainter Painter(this);
            TQtCanvas Canvas(Painter);
            PaintWebLabel(Canvas, {width(), height()}, FLabel.Caption(), FLabel.Font(), FLabel.State(), hasFocus());
        });
    }

    // The pointer, Enter and Space go through the press rule every control
    // shares: a click opens the link and leaves the focus where it was.
    bool event(QEvent* Event) override
    {
        const bool Taken = GuardEntry([&] {
            switch (Event->type()) {
            case QEvent::HoverEnter:
            case QEvent::HoverLeave:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                update();
                break;
            default:
                break;
            }
            return FPress.Event(Event);
        });
        return Taken || QWidget::event(Event);
    }

private:
    TWebLabel& FLabel;
    TQtPress FPress;
};

// What screen readers learn of the link: its role, its address, and an
// action that opens it.
class TAccessibleWebLabel : public QAccessibleWidget {
public:
    explicit TAccessibleWebLabel(TQtWebLabel* Label) : QAccessibleWidget(Label, QAccessible::Link) {}

    QString text(QAccessible::Text Kind) const override
    {
        const auto* Label = static_cast<const TQtWebLabel*>(widget());
        if (Kind == QAccessible::Value || Kind == QAccessible::Description)
            return QString::fromStdString(Label->Label().Url());
        return QAccessibleWidget::text(Kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& Action) override
    {
        GuardEntry([&] {
            if (Action == pressAction())
                static_cast<TQtWebLabel*>(widget())->Label().Open();
        });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {QStringLiteral("Return")}; }
};

QAccessibleInterface* AccessibleWebLabel(const QString&, QObject* Object)
{
    return GuardEntry([&]() -> QAccessibleInterface* {
        if (auto* Label = dynamic_cast<TQtWebLabel*>(Object))
            return new TAccessibleWebLabel(Label);
        return nullptr;
    });
}

} // namespace

TWebLabel::TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url)
    : TControl(Owner)
    , FCaption(Caption)
    , FUrl(Url)
{
    static const bool Installed = [] {
        QAccessible::installFactory(AccessibleWebLabel);
        return true;
    }();
    (void)Installed;
    Adopt(new TQtWebLabel(*this, QtClient(Owner)));
    SetHint(HintFor(Url));
}

TWebLabelState TWebLabel::State() const
{
    const auto* Label = static_cast<const TQtWebLabel*>(QtWidget(*this));
    if (Label->Pressed())
        return TWebLabelState::Pressed;
    return Label->underMouse() ? TWebLabelState::Hover : TWebLabelState::Normal;
}

void TWebLabel::Open() const
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(FUrl))); // a failure is not reported
}

#include "WebLabel.moc"
