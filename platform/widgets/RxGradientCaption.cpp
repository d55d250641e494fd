/*
 * Paints a form's title bar as a widget laid over the caption area. The setters only store a value
 * and ask for a repaint; paintEvent then draws from the stored values and the window's activation.
 * Bands lays out the gradient and BandColour mixes one band's colour; ColourAt uses the same two
 * to tell what a single column shows.
 */
#include "platform/widgets/RxGradientCaption.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/SystemColours.h"

#include <QAbstractButton>
#include <QPainter>

#include <algorithm>

using namespace SystemColours;

TRxGradientCaption::TRxGradientCaption(TForm* Form)
    : QWidget(Form)
{
    setGeometry(Form->CaptionRect());
    // The form itself handles the bar's clicks and drags; the close box stays on top.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // stackUnder orders siblings, so the close box must already exist as a child of the same form.
    stackUnder(Form->CloseBox());
    setFont(DesktopFont(QStringLiteral("Tahoma"), 11, true));
}

void TRxGradientCaption::SetCaption(const QString& Caption)
{
    FCaption = Caption;
    update();
}

void TRxGradientCaption::SetGradientSteps(int Steps)
{
    // Out-of-range values are kept as given; Bands limits them when painting.
    FGradientSteps = Steps;
    update();
}

void TRxGradientCaption::SetStartColor(const QColor& Colour)
{
    FStartColor = Colour;
    update();
}

QColor TRxGradientCaption::EndColor()
{
    return QColor(clGradientActiveCaption);
}

// The gradient begins a quarter of the bar's width left of its edge. A bar of 400 with 128 steps
// gives origin -100 and bands 3 wide, which end at column 284. There are at least two bands
// because BandColour divides by Count - 1.
TRxGradientCaption::TBands TRxGradientCaption::Bands(int BarWidth, int Steps)
{
    const int Count = std::max(2, std::min(Steps, BarWidth));
    return TBands{-(BarWidth / 4), Count, std::max(1, BarWidth / Count)};
}

// Band 0 is exactly Start and band Count - 1 exactly End. Red from 255 to 166 at band 64 of 128
// gives 255 - 44 = 211.
QColor TRxGradientCaption::BandColour(int Band, int Count, const QColor& Start, const QColor& End)
{
    const auto Mix = [&](int From, int To) { return From + (To - From) * Band / (Count - 1); };
    return QColor(Mix(Start.red(), End.red()), Mix(Start.green(), End.green()), Mix(Start.blue(), End.blue()));
}

QColor TRxGradientCaption::ColourAt(int X, int BarWidth, int Steps, const QColor& Start, const QColor& End)
{
    const TBands Layout = Bands(BarWidth, Steps);
    const int Band = (X - Layout.Origin) / Layout.Width;
    // Columns past the last band show the End fill that paintEvent lays down first.
    return Band < Layout.Count ? BandColour(Band, Layout.Count, Start, End) : End;
}

int TRxGradientCaption::GradientWidth() const
{
    return width() - TForm::CloseBoxMargin - TForm::CloseBoxSize.width();
}

QString TRxGradientCaption::Elided(const QString& Text, int Width) const
{
    const QFontMetrics Metrics(font());
    if (Metrics.horizontalAdvance(Text) <= Width)
        return Text;
    const QString Dots = QStringLiteral("...");
    QString Kept = Text;
    // If even the dots are too wide, the loop empties Kept and the dots are returned alone.
    while (!Kept.isEmpty() && Metrics.horizontalAdvance(Kept + Dots) > Width)
        Kept.chop(1);
    return Kept + Dots;
}

void TRxGradientCaption::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const bool Active = window()->isActiveWindow();
    if (Active) {
        // Fills the part right of the last band, and the strip behind the close box.
        Painter.fillRect(rect(), EndColor());
        const int BarWidth = GradientWidth();
        const TBands Layout = Bands(BarWidth, FGradientSteps);
        for (int Band = 0; Band < Layout.Count; ++Band)
            Painter.fillRect(Layout.Origin + Band * Layout.Width, 0, Layout.Width, height(),
                             BandColour(Band, Layout.Count, FStartColor, EndColor()));
    } else {
        Painter.fillRect(rect(), QColor(clInactiveCaption));
    }

    int TextLeft = 2;
    const QIcon Icon = window()->windowIcon();
    if (!Icon.isNull()) {
        Painter.drawPixmap(2, (height() - 16) / 2, Icon.pixmap(16, 16));
        TextLeft += 16 + 2;
    }
    // With an icon the text starts at 2 + 16 + 2 = 20; it stops two pixels short of the gradient's
    // width.
    const QRect TextRect(TextLeft, 0, GradientWidth() - 2 - TextLeft, height());
    Painter.setPen(QColor(Active ? clCaptionText : clInactiveCaptionText));
    Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     Elided(FCaption, TextRect.width()));
}
