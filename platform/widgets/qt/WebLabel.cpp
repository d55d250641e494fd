#include "platform/widgets/WebLabel.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

class TQtWebLabel : public QLabel {
    // A class name of its own, so that its accessible interface is ours.
    Q_OBJECT

public:
    TQtWebLabel(TWebLabel& Label, QWidget* Parent)
        : QLabel(QString::fromStdString(Label.Caption()), Parent)
        , FLabel(Label)
    {
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setWordWrap(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // Reached by Tab; a click opens the link and leaves the focus where
        // it was, so that Enter goes on pressing OK.
        setFocusPolicy(Qt::TabFocus);
        // Transparent: the window shows through around the text.
        setAutoFillBackground(false);
        setAccessibleName(text());
        setAccessibleDescription(QString::fromStdString(Label.Url()));
    }

    [[nodiscard]] TWebLabel& Label() const { return FLabel; }
    [[nodiscard]] bool Pressed() const { return FPressed; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        GuardEntry([&] {
            QPainter Painter(this);
            TQtCanvas Canvas(Painter);
            PaintWebLabel(Canvas, {width(), height()}, FLabel.Caption(), FLabel.Font(), FLabel.State(), hasFocus());
        });
    }

    void mousePressEvent(QMouseEvent* Event) override
    {
        GuardEntry([&] {
            if (Event->button() == Qt::LeftButton) {
                FPressed = true;
                update();
            }
            Event->accept();
        });
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        GuardEntry([&] {
            if (Event->button() != Qt::LeftButton || !FPressed)
                return;
            FPressed = false;
            update();
            if (rect().contains(Event->position().toPoint()))
                FLabel.Open();
        });
    }

    // Enter opens the link on its press, Space on its release, as buttons do.
    void keyPressEvent(QKeyEvent* Event) override
    {
        GuardEntry([&] {
            if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
                FLabel.Open();
                return;
            }
            if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat()) {
                FPressed = true;
                update();
                return;
            }
            QLabel::keyPressEvent(Event);
        });
    }

    void keyReleaseEvent(QKeyEvent* Event) override
    {
        GuardEntry([&] {
            if (Event->key() == Qt::Key_Space && !Event->isAutoRepeat() && FPressed) {
                FPressed = false;
                update();
                FLabel.Open();
                return;
            }
            QLabel::keyReleaseEvent(Event);
        });
    }

    bool event(QEvent* Event) override
    {
        GuardEntry([&] {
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
        });
        return QLabel::event(Event);
    }

private:
    TWebLabel& FLabel;
    bool FPressed = false;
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
    if (auto* Label = dynamic_cast<TQtWebLabel*>(Object))
        return new TAccessibleWebLabel(Label);
    return nullptr;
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
