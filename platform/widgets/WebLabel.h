#pragma once

#include <QColor>
#include <QLabel>

// A hyperlink label: a click (left button pressed on it and released over
// it) asks the desktop to open its address in the user's browser. Blue,
// navy under the pointer, red while pressed; never underlined; a hand
// cursor; and its own hint naming the address. A failure to open stays silent.
class TWebLabel : public QLabel {
public:
    enum class TState { Normal, Hover, Pressed };

    TWebLabel(const QString& Caption, const QString& Url, QWidget* Parent);

    [[nodiscard]] QString Url() const { return FUrl; }
    [[nodiscard]] TState State() const;
    [[nodiscard]] static QColor StateColour(TState State);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    QString FUrl;
    bool FPressed = false;
};
