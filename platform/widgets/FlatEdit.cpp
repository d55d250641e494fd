#include "platform/widgets/FlatEdit.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/common/TextLimit.h"
#include "platform/core/Utf8.h"

#include <QApplication>
#include <QPainter>
#include <QValidator>

#include <algorithm>

namespace {

constexpr int FrameWidth = 3;

// Lets the user's edits through the field's limit as the classic edit
// control does (see FitInsertion). A text that the program set stays as it
// is, however long.
class TLengthLimit : public QValidator {
public:
    explicit TLengthLimit(TFlatEdit* Edit) : QValidator(Edit), FEdit(Edit), FLast(Edit->text())
    {
        connect(Edit, &QLineEdit::textChanged, this, [this](const QString& Text) { FLast = Text; });
    }

    State validate(QString& Input, int& Pos) const override
    {
        if (!FEdit->InUserEdit())
            return Acceptable;
        // The insertion ends at the cursor and begins where the new text
        // stops agreeing with the old one, never inside a character.
        qsizetype Start = 0;
        while (Start < Pos && Start < FLast.size() && Input[Start] == FLast[Start])
            ++Start;
        if (Start > 0 && Input[Start - 1].isHighSurrogate())
            --Start;
        const QString Inserted = Input.mid(Start, Pos - Start);
        const QString Kept = Input.left(Start) + Input.mid(Pos);
        const std::optional<std::string> Fits =
            FitInsertion(Inserted.toStdString(), CharacterCount(Kept.toStdString()),
                         static_cast<std::size_t>(std::max(0, FEdit->MaxLength())));
        if (!Fits)
            return Invalid;
        const QString Allowed = QString::fromStdString(*Fits);
        if (Allowed != Inserted) {
            Input = Input.left(Start) + Allowed + Input.mid(Pos);
            Pos = static_cast<int>(Start + Allowed.size());
        }
        return Acceptable;
    }

private:
    TFlatEdit* FEdit;
    QString FLast;
};

} // namespace

TFlatEdit::TFlatEdit(QWidget* Parent)
    : QLineEdit(Parent)
{
    setFrame(false);
    setTextMargins(FrameWidth - 1, 0, FrameWidth - 1, 0);
    setValidator(new TLengthLimit(this));
    // The background is painted here, under the text.
    QPalette Colours = palette();
    Colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(Colours);
    setAttribute(Qt::WA_Hover);
    // Hovering depends on which flat field has the focus anywhere.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
    FitHeight();
}

void TFlatEdit::SetMaxLength(int MaxLength)
{
    FMaxLength = MaxLength;
}

void TFlatEdit::SetColorFlat(const QColor& Colour)
{
    FColorFlat = Colour;
    update();
}

void TFlatEdit::SetColorFocused(const QColor& Colour)
{
    FColorFocused = Colour;
    update();
}

void TFlatEdit::SetColorBorder(const QColor& Colour)
{
    FColorBorder = Colour;
    update();
}

bool TFlatEdit::Lit() const
{
    if (hasFocus())
        return true;
    return underMouse() && !dynamic_cast<TFlatEdit*>(QApplication::focusWidget());
}

QColor TFlatEdit::BackgroundColour(bool Lit) const
{
    if (Lit)
        return FColorFocused;
    if (FColorFlat.isValid())
        return FColorFlat;
    return parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window);
}

QSize TFlatEdit::sizeHint() const
{
    return QSize(QLineEdit::sizeHint().width(), TextCellHeight(font()) + 2 * FrameWidth);
}

void TFlatEdit::FitHeight()
{
    // A fixed height also overrides whatever height a caller's geometry asks for.
    setFixedHeight(sizeHint().height());
}

bool TFlatEdit::event(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::FontChange:
        FitHeight();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    default:
        break;
    }
    // Whatever reaches the field through its events (keys, input methods,
    // pastes from the shortcut or the context menu, drops, middle clicks) is
    // the user's doing; setText from code is not.
    ++FUserEdits;
    const bool Handled = QLineEdit::event(Event);
    --FUserEdits;
    return Handled;
}

void TFlatEdit::paintEvent(QPaintEvent* Event)
{
    {
        QPainter Painter(this);
        Painter.fillRect(rect(), BackgroundColour(Lit()));
        Painter.setPen(FColorBorder);
        Painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QLineEdit::paintEvent(Event);
}
