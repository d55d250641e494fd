#include "platform/widgets/FlatButton.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Press.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A Qt button for screen readers and the focus; the press rule shared with
// Windows turns the pointer and Space into clicks, and the shared face is
// painted over it.
class TQtFlatButton : public QAbstractButton {
    Q_OBJECT

public:
    TQtFlatButton(TFlatButton& Button, QWidget* Parent)
        : QAbstractButton(Parent)
        , FButton(Button)
        , FPress(*this, TPressTarget::FlatButton, [this] { click(); })
    {
        setText(QString::fromStdString(Button.Caption()));
        setAccessibleName(text());
        // Clicking gives the focus; Tab passes the button by.
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, this, Guarded([this] {
                    if (FButton.OnClick)
                        FButton.OnClick();
                }));
    }

    [[nodiscard]] bool Down() const { return FPress.Down(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        GuardEntry([&] {
            QPainter Painter(this);
            TQtCanvas Canvas(Painter);
            const QWidget* Behind = parentWidget() ? parentWidget() : this;
            const QColor Window = Behind->palette().color(QPalette::Window);
            PaintFlatButton(Canvas, {width(), height()}, FButton.State(), FButton.Colours(), FromQColor(Window),
                            FButton.Caption(), FButton.Font());
        });
    }

    bool event(QEvent* Event) override
    {
        const bool Taken = GuardEntry([&] {
            if (Event->type() == QEvent::HoverEnter || Event->type() == QEvent::HoverLeave)
                update();
            // Escape passes to nobody either.
            if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape)
                return true;
            return FPress.Event(Event);
        });
        return Taken || QAbstractButton::event(Event);
    }

private:
    TFlatButton& FButton;
    TQtPress FPress;
};

} // namespace

TFlatButton::TFlatButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    Adopt(new TQtFlatButton(*this, QtClient(Owner)));
}

TFlatButtonState TFlatButton::State() const
{
    const auto* Button = static_cast<const TQtFlatButton*>(QtWidget(*this));
    return FlatButtonState(Button->isEnabled(), Button->Down(), Button->underMouse(), Button->hasFocus());
}

void TFlatButton::Repaint()
{
    QtWidget(*this)->update();
}

#include "FlatButton.moc"
