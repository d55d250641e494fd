#pragma once

#include <QColor>
#include <QLineEdit>

// A self-drawn edit field: a three-pixel frame (one line, two of background)
// whose background turns white while the field has the focus, or while the
// pointer is over it and no flat field has the focus. MaxLength limits what
// the user types or pastes, never a text that the program sets.
class TFlatEdit : public QLineEdit {
public:
    explicit TFlatEdit(QWidget* Parent);

    [[nodiscard]] int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int MaxLength);
    void SetColorFlat(const QColor& Colour);
    void SetColorFocused(const QColor& Colour);
    void SetColorBorder(const QColor& Colour);

    // True while the field lights up, as described above.
    [[nodiscard]] bool Lit() const;
    [[nodiscard]] QColor BackgroundColour(bool Lit) const;
    [[nodiscard]] QColor BorderColour() const { return FColorBorder; }

    // The field is as high as its text plus three pixels of frame above and below.
    [[nodiscard]] QSize sizeHint() const override;

    // How many user edits are being handled; the length limit holds only then.
    [[nodiscard]] bool InUserEdit() const { return FUserEdits > 0; }

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void FitHeight();

    int FMaxLength = 0;
    int FUserEdits = 0;
    QColor FColorFlat;
    QColor FColorFocused{Qt::white};
    QColor FColorBorder{160, 150, 131};
};
