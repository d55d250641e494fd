#pragma once

#include <QAbstractButton>
#include <QColor>

// A self-drawn push button: a one-pixel frame and a face that lights up while
// the pointer is over it or it has the focus. It fires on release of the left
// button or of Space, ignores Enter and Escape, and is no tab stop.
class TFlatButton : public QAbstractButton {
public:
    enum class TState { Idle, Focused, Down, Disabled };

    TFlatButton(const QString& Caption, QWidget* Parent);

    void SetColorFocused(const QColor& Colour);
    void SetColorDown(const QColor& Colour);
    void SetColorHighLight(const QColor& Colour);
    void SetColorShadow(const QColor& Colour);

    [[nodiscard]] TState State() const;
    // The face colour for a state; idle and disabled faces take the colour of
    // the window the button sits on.
    [[nodiscard]] QColor FaceColour(TState State) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QColor FColorFocused{Qt::white};
    QColor FColorDown{217, 214, 197};
    QColor FColorHighLight{Qt::white};
    QColor FColorShadow{Qt::black};
};
