#include "platform/widgets/FlatButton.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Qt's button machinery (press, release over the button, Space) with the
// shared face painted over it.
class TQtFlatButton : public QAbstractButton {
    Q_OBJECT

public:
    TQtFlatButton(TFlatButton& Button, QWidget* Parent) : QAbstractButton(Parent), FButton(Button)
    {
        setText(QString::fromStdString(Button.Caption()));
        setAccessibleName(text());
        // Clicking gives the focus; Tab passes the button by.
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, this, [this] {
            GuardEntry([&] {
                if (FButton.OnClick)
                    FButton.OnClick();
            });
        });
    }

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
        GuardEntry([&] {
            if (Event->type() == QEvent::HoverEnter || Event->type() == QEvent::HoverLeave)
                update();
        });
        return QAbstractButton::event(Event);
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        GuardEntry([&] {
            // Only Space presses the button; Enter and Escape pass to nobody.
            if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Escape) {
                Event->accept();
                return;
            }
            QAbstractButton::keyPressEvent(Event);
        });
    }

private:
    TFlatButton& FButton;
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
    const auto* Button = static_cast<const QAbstractButton*>(QtWidget(*this));
    return FlatButtonState(Button->isEnabled(), Button->isDown(), Button->underMouse(), Button->hasFocus());
}

void TFlatButton::Repaint()
{
    QtWidget(*this)->update();
}

#include "FlatButton.moc"
