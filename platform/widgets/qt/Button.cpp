#include "platform/widgets/Button.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/qt/QtControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

// A push button that Enter presses while it has the focus, as Space does.
// Not an auto-default button: that would make it the window's default
// button, which screen readers would announce.
class TQtButton : public QPushButton {
    Q_OBJECT

public:
    TQtButton(const QString& Caption, QWidget* Parent) : QPushButton(Caption, Parent)
    {
        setAutoDefault(false);
        // Drawn in the window's fixed colours whatever the desktop's style:
        // a dark style would paint its own dark face under the black text.
        static QStyle* const Style = [] {
            QStyle* Made = QStyleFactory::create(QStringLiteral("Fusion"));
            if (Made)
                Made->setParent(qApp);
            return Made;
        }();
        if (Style)
            setStyle(Style);
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        GuardEntry([&] {
            const bool Plain = (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Plain) {
                click();
                return;
            }
            QPushButton::keyPressEvent(Event);
        });
    }
};

} // namespace

TButton::TButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    auto* Button = new TQtButton(QString::fromStdString(Caption), QtClient(Owner));
    QObject::connect(Button, &QPushButton::clicked, Button, [this] {
        GuardEntry([&] {
            if (OnClick)
                OnClick();
        });
    });
    Adopt(Button);
}

#include "Button.moc"
