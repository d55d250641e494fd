#include "platform/widgets/Button.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A push button that Enter presses while it has the focus, as Space does.
// Not an auto-default button: that would make it the window's default
// button, which screen readers would announce.
class TQtButton : public QPushButton {
    Q_OBJECT

public:
    TQtButton(const TButton& Button, QWidget* Parent)
        : QPushButton(QString::fromStdString(Button.Caption()), Parent)
        , FButton(Button)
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
    // The style's face and frame, and the caption set as the classic desktop
    // sets it (see TQtCanvas::Text), so that it sits on the same rows at
    // every scale; nudged down and right while pressed.
    void paintEvent(QPaintEvent*) override
    {
        GuardEntry([&] {
            QStylePainter Painter(this);
            QStyleOptionButton Option;
            initStyleOption(&Option);
            Option.text.clear();
            Painter.drawControl(QStyle::CE_PushButton, Option);
            TQtCanvas Canvas(Painter);
            TTextFormat Format;
            Format.Horizontal = TTextFormat::THorizontal::Centre;
            Format.Vertical = TTextFormat::TVertical::Centre;
            Format.SingleLine = true;
            Format.Mnemonic = true;
            const int Shift = isDown() ? 1 : 0;
            Canvas.Text({Shift, Shift, width(), height()}, FButton.Caption(), FButton.Font(),
                        FromQColor(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText)),
                        Format);
        });
    }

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

private:
    const TButton& FButton;
};

} // namespace

TButton::TButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    auto* Button = new TQtButton(*this, QtClient(Owner));
    QObject::connect(Button, &QPushButton::clicked, Button, [this] {
        GuardEntry([&] {
            if (OnClick)
                OnClick();
        });
    });
    Adopt(Button);
}

#include "Button.moc"
