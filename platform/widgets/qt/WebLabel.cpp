#include "platform/widgets/WebLabel.h"

#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

class TQtWebLabel : public QLabel {
public:
    TQtWebLabel(TWebLabel& Label, QWidget* Parent)
        : QLabel(QString::fromStdString(Label.Caption()), Parent)
        , FLabel(Label)
    {
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setWordWrap(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // Transparent: the window shows through around the text.
        setAutoFillBackground(false);
        setToolTip(QString::fromStdString(Label.Hint()));
        setAccessibleName(text());
    }

    [[nodiscard]] bool Pressed() const { return FPressed; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        PaintWebLabel(Canvas, {width(), height()}, FLabel.Caption(), FLabel.Font(), FLabel.State());
    }

    void mousePressEvent(QMouseEvent* Event) override
    {
        if (Event->button() == Qt::LeftButton) {
            FPressed = true;
            update();
        }
        Event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        if (Event->button() != Qt::LeftButton || !FPressed)
            return;
        FPressed = false;
        update();
        if (rect().contains(Event->position().toPoint()))
            QDesktopServices::openUrl(QUrl(QString::fromStdString(FLabel.Url()))); // a failure is not reported
    }

    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::HoverEnter || Event->type() == QEvent::HoverLeave)
            update();
        return QLabel::event(Event);
    }

private:
    TWebLabel& FLabel;
    bool FPressed = false;
};

} // namespace

TWebLabel::TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url)
    : TControl(Owner)
    , FCaption(Caption)
    , FUrl(Url)
{
    Adopt(new TQtWebLabel(*this, QtClient(Owner)));
}

TWebLabelState TWebLabel::State() const
{
    const auto* Label = static_cast<const TQtWebLabel*>(QtWidget(*this));
    if (Label->Pressed())
        return TWebLabelState::Pressed;
    return Label->underMouse() ? TWebLabelState::Hover : TWebLabelState::Normal;
}
