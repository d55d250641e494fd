#include "platform/widgets/Button.h"

#include "platform/widgets/qt/QtControl.h"

#include <QPushButton>

TButton::TButton(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    auto* Button = new QPushButton(QString::fromStdString(Caption), QtClient(Owner));
    // Enter presses the button while it has the focus, as Space does; it is
    // not the window's default button.
    Button->setAutoDefault(true);
    QObject::connect(Button, &QPushButton::clicked, Button, [this] {
        if (OnClick)
            OnClick();
    });
    Adopt(Button);
}
