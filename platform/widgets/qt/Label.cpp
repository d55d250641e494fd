/*
 * Keeps a label's text in two places: the control's own fields, which every repaint reads afresh,
 * and a copy in a QLabel, which screen readers read. The setters therefore change the control's
 * field first and then the QLabel.
 */
#include "platform/widgets/Label.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QLabel>
#include <QPainter>

namespace {

// A QLabel for what screen readers read; the text is painted by the shared code.
class TQtLabel : public TGuarded<QLabel> {
    Q_OBJECT

public:
    TQtLabel(TLabel& Label, QWidget* Parent) : TGuarded(QString::fromStdString(Label.Caption()), Parent), FLabel(Label)
    {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        PaintLabel(Canvas, {width(), height()}, FLabel.Caption(), FLabel.Font(), isEnabled(), FLabel.WordWrap());
    }

private:
    TLabel& FLabel;
};

// The cast is unchecked: it holds because the constructor adopts a TQtLabel, and needs that to
// have happened.
QLabel* AsQLabel(const TLabel& Label)
{
    return static_cast<QLabel*>(QtWidget(Label));
}

} // namespace

TLabel::TLabel(TForm& Owner, const std::string& Caption)
    : TControl(Owner)
    , FCaption(Caption)
{
    // The widget reads the caption while being constructed, so FCaption must already be set here.
    Adopt(new TQtLabel(*this, QtClient(Owner)));
}

void TLabel::SetCaption(const std::string& Caption)
{
    FCaption = Caption;
    AsQLabel(*this)->setText(QString::fromStdString(Caption));
    FitToText();
}

void TLabel::SetWordWrap(bool WordWrap)
{
    FWordWrap = WordWrap;
    AsQLabel(*this)->setWordWrap(WordWrap);
    // paintEvent takes the wrapping from the control, so the new value shows once it runs again.
    AsQLabel(*this)->update();
}

#include "Label.moc"
