#pragma once

#include <QLabel>

// A caption on a form: fits its one line of text when AutoSize is on, and
// draws engraved while disabled.
class TLabel : public QLabel {
public:
    TLabel(const QString& Caption, QWidget* Parent);

    [[nodiscard]] bool AutoSize() const { return FAutoSize; }
    // Keeps the left and top, and fits width and height to the text.
    void SetAutoSize(bool AutoSize);
    void SetCaption(const QString& Caption);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void FitToText();

    bool FAutoSize = false;
};
