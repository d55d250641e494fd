/*
 * Backs a flat button with a Qt widget that the control's constructor creates and adopts. Input
 * goes to the press rule first, whose click comes back through Qt's clicked signal to the
 * control's Click. Painting asks the control for its state, which the control reads back from the
 * widget, so neither keeps a copy.
 */
#include "platform/widgets/FlatButton.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/Press.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QAbstractButton>
#include <QPainter>

namespace {

// A Qt button under the shared press rule, which turns the pointer and Space
// into clicks; the shared face is painted over it.
class TQtFlatButton : public TGuarded<QAbstractButton> {
    Q_OBJECT

public:
    TQtFlatButton(TFlatButton& Button, QWidget* Parent)
        : TGuarded(Parent)
        , FButton(Button)
        , FPress(*this, TFlatButton::Behaviour, [this] { click(); }, [this] { return FButton.AccessibleFacts(); })
    {
        setText(QString::fromStdString(Button.Caption()));
        setAccessibleName(text());
        // Clicks the press rule makes through click() and any that Qt raises itself both arrive
        // here, so Click runs from one place.
        connect(this, &QAbstractButton::clicked, this, Guarded([this] { FButton.Click(); }));
    }

    [[nodiscard]] bool Down() const { return FPress.Down(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        // Without a parent, the button's own palette supplies the colour behind the face.
        const QWidget* Behind = parentWidget() ? parentWidget() : this;
        const QColor Window = Behind->palette().color(QPalette::Window);
        PaintFlatButton(Canvas, {width(), height()}, FButton.State(), FButton.Colours(), FromQColor(Window),
                        FButton.Caption(), FButton.Font());
    }

    // An event the press rule handles stops here; Qt's button sees only the rest.
    bool Event(QEvent* Event) override { return FPress.Event(Event) || QAbstractButton::event(Event); }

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
    // The cast relies on the constructor having adopted a TQtFlatButton.
    const auto* Button = static_cast<const TQtFlatButton*>(QtWidget(*this));
    return FlatButtonState(Button->isEnabled(), Button->Down(), Button->underMouse(), Button->hasFocus());
}

void TFlatButton::Repaint()
{
    // Only schedules a paint: Qt merges repeated calls into one.
    QtWidget(*this)->update();
}

#include "FlatButton.moc"
