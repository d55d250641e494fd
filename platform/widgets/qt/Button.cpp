#include "platform/widgets/Button.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// A push button that Enter presses while it has the focus, as Space does.
// Not an auto-default button: that would make it the window's default
// button, which screen readers would announce.
class TQtButton : public TGuarded<QPushButton> {
    Q_OBJECT

public:
    TQtButton(const TButton& Button, QWidget* Parent)
        : TGuarded(QString::fromStdString(Button.Caption()), Parent)
        , FButton(Button)
    {
        setAutoDefault(false);
    }

protected:
    // The classic button, as the Windows program's; the caption set as the
    // classic desktop sets it (see TQtCanvas::Text), so that it sits on the
    // same rows at every scale.
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        PaintPushButton(Canvas, {width(), height()}, isDown(), hasFocus());
        TTextFormat Format;
        Format.Horizontal = TTextFormat::THorizontal::Centre;
        Format.Vertical = TTextFormat::TVertical::Centre;
        Format.SingleLine = true;
        Format.Mnemonic = true;
        const int Shift = isDown() ? PushButtonCaptionShift : 0;
        const TRect Caption{Shift, Shift, width(), height()};
        if (isEnabled())
            Canvas.Text(Caption, FButton.Caption(), FButton.Font(), SystemColours::clBtnText, Format);
        else
            PaintEngravedText(Canvas, Caption, FButton.Caption(), FButton.Font(), Format);
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Plain) {
            click();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }

private:
    const TButton& FButton;
};

} // namespace

TButton::TButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    auto* Button = new TQtButton(*this, QtClient(Owner));
    QObject::connect(Button, &QPushButton::clicked, Button, Guarded([this] {
                         if (OnClick)
                             OnClick();
                     }));
    Adopt(Button);
}

#include "Button.moc"
