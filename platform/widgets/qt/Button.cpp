#include "platform/widgets/Button.h"

#include "platform/widgets/qt/QtControl.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// A push button that Enter presses while it has the focus, as Space does.
// Not an auto-default button: that would make it the window's default
// button, which screen readers would announce.
class TQtButton : public QPushButton {
public:
    TQtButton(const QString& Caption, QWidget* Parent) : QPushButton(Caption, Parent) { setAutoDefault(false); }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Plain) {
            click();
            return;
        }
        QPushButton::keyPressEvent(Event);
    }
};

} // namespace

TButton::TButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    auto* Button = new TQtButton(QString::fromStdString(Caption), QtClient(Owner));
    QObject::connect(Button, &QPushButton::clicked, Button, [this] {
        if (OnClick)
            OnClick();
    });
    Adopt(Button);
}
