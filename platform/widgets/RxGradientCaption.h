#pragma once

#include <QColor>
#include <QWidget>

class TForm;

// Paints a form's title bar: while the form is active a gradient from the
// start colour to the active caption colour, while inactive the plain
// inactive caption colour; over it the form's icon and the caption.
class TRxGradientCaption : public QWidget {
public:
    explicit TRxGradientCaption(TForm* Form);

    [[nodiscard]] QString Caption() const { return FCaption; }
    void SetCaption(const QString& Caption);
    [[nodiscard]] int GradientSteps() const { return FGradientSteps; }
    void SetGradientSteps(int Steps);
    [[nodiscard]] QColor StartColor() const { return FStartColor; }
    void SetStartColor(const QColor& Colour);

    // The gradient's geometry over a bar of BarWidth pixels: equal bands of
    // whole pixels, begun a quarter of the bar's width left of the visible part.
    struct TBands {
        int Origin; // x of the first band's left edge, negative
        int Count;
        int Width;
    };
    [[nodiscard]] static TBands Bands(int BarWidth, int Steps);
    // The colour of the active bar at pixel column X; right of the last band
    // it is the end colour.
    [[nodiscard]] static QColor ColourAt(int X, int BarWidth, int Steps, const QColor& Start, const QColor& End);
    // The active bar's end colour: the system's gradient end of the active caption.
    [[nodiscard]] static QColor EndColor();

    // The width the gradient spans: from the left frame edge to the close box.
    [[nodiscard]] int GradientWidth() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    [[nodiscard]] static QColor BandColour(int Band, int Count, const QColor& Start, const QColor& End);
    [[nodiscard]] QString Elided(const QString& Text, int Width) const;

    QString FCaption;
    int FGradientSteps = 128;
    QColor FStartColor = Qt::red;
};
