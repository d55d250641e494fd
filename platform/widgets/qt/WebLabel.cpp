#include "platform/widgets/WebLabel.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/Press.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QDesktopServices>
#include <QPainter>
#include <QUrl>
#include <QWidget>

namespace {

// A plain widget, not a QLabel: the text is painted by the shared code, and
// a QLabel that takes the focus keeps a text document of its own, laid out
// (its face loaded) when the window is polished at start-up, shown or not.
class TQtWebLabel : public TGuarded<QWidget> {
    Q_OBJECT

public:
    TQtWebLabel(TWebLabel& Label, QWidget* Parent)
        : TGuarded(Parent)
        , FLabel(Label)
        , FPress(*this, TWebLabel::Behaviour, [this] { FLabel.Click(); }, [this] { return FLabel.AccessibleFacts(); })
    {
        setCursor(Qt::PointingHandCursor);
        // Transparent: the window shows through around the text.
        setAutoFillBackground(false);
        setAccessibleName(QString::fromStdString(Label.Caption()));
        setAccessibleDescription(QString::fromStdString(Label.Url()));
    }

    [[nodiscard]] bool Pressed() const { return FPress.Down(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        PaintWebLabel(Canvas, {width(), height()}, FLabel.Caption(), FLabel.Font(), FLabel.State(), hasFocus());
    }

    bool Event(QEvent* Event) override { return FPress.Event(Event) || QWidget::event(Event); }

private:
    TWebLabel& FLabel;
    TQtPress FPress;
};

} // namespace

TWebLabel::TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url)
    : TControl(Owner)
    , FCaption(Caption)
    , FUrl(Url)
{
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
