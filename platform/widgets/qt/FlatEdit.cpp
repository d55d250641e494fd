#include "platform/widgets/FlatEdit.h"

#include "platform/core/Utf8.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/common/TextLimit.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

#include <algorithm>

namespace {

// Qt's single-line editor with the shared frame painted under its text. It
// counts the events it is handling: whatever reaches it through them (keys,
// input methods, pastes from the shortcut or the menu, drops, middle clicks)
// is the user's doing. A text the program sets comes through SetOwnText;
// any other setText (a screen reader's set-value) comes from outside.
class TQtFlatEdit : public QLineEdit {
    Q_OBJECT

public:
    TQtFlatEdit(TFlatEdit& Edit, QWidget* Parent);

    [[nodiscard]] TFlatEdit& Edit() const { return FEdit; }
    [[nodiscard]] bool InUserEdit() const { return FUserEdits > 0; }
    [[nodiscard]] bool InOwnChange() const { return FOwnChange; }
    void SetOwnText(const QString& Text)
    {
        FOwnChange = true;
        setText(Text);
        FOwnChange = false;
    }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void FitHeight();

    TFlatEdit& FEdit;
    int FUserEdits = 0;
    bool FOwnChange = false;
};

// Lets the user's edits through the field's limit as the classic edit
// control does (see FitInsertion), and a text set from outside the program as
// a paste over the whole text. A text that the program set stays as it is,
// however long.
class TLengthLimit : public QValidator {
    Q_OBJECT

public:
    explicit TLengthLimit(TQtFlatEdit* Edit) : QValidator(Edit), FEdit(Edit), FLast(Edit->text())
    {
        connect(Edit, &QLineEdit::textChanged, this, [this](const QString& Text) { FLast = Text; });
    }

    State validate(QString& Input, int& Pos) const override
    {
        return GuardEntry([&] {
            const auto Limit = static_cast<std::size_t>(std::max(0, FEdit->Edit().MaxLength()));
            if (FEdit->InOwnChange())
                return Acceptable;
            if (!FEdit->InUserEdit()) {
                Input = QString::fromStdString(FitInsertion(Input.toStdString(), 0, Limit).value_or(std::string()));
                Pos = std::min(Pos, static_cast<int>(Input.size()));
                return Acceptable;
            }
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
                FitInsertion(Inserted.toStdString(), CharacterCount(Kept.toStdString()), Limit);
            if (!Fits)
                return Invalid;
            const QString Allowed = QString::fromStdString(*Fits);
            if (Allowed != Inserted) {
                Input = Input.left(Start) + Allowed + Input.mid(Pos);
                Pos = static_cast<int>(Start + Allowed.size());
            }
            return Acceptable;
        });
    }

private:
    TQtFlatEdit* FEdit;
    QString FLast;
};

TQtFlatEdit::TQtFlatEdit(TFlatEdit& Edit, QWidget* Parent)
    : QLineEdit(Parent)
    , FEdit(Edit)
{
    setFrame(false);
    setTextMargins(FlatEditMetrics::FrameWidth - 1, 0, FlatEditMetrics::FrameWidth - 1, 0);
    setValidator(new TLengthLimit(this));
    // The background is painted here, under the text.
    QPalette Colours = palette();
    Colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(Colours);
    setAttribute(Qt::WA_Hover);
    // Lighting up depends on which flat field has the focus anywhere.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
    FitHeight();
}

QSize TQtFlatEdit::sizeHint() const
{
    return QSize(QLineEdit::sizeHint().width(), FlatEditHeight(TextCellHeight(font())));
}

void TQtFlatEdit::FitHeight()
{
    // A fixed height also overrides whatever height a caller's bounds ask for.
    setFixedHeight(sizeHint().height());
}

bool TQtFlatEdit::event(QEvent* Event)
{
    GuardEntry([&] {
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
    });
    ++FUserEdits;
    const bool Handled = QLineEdit::event(Event);
    --FUserEdits;
    return Handled;
}

void TQtFlatEdit::paintEvent(QPaintEvent* Event)
{
    GuardEntry([&] {
        {
            QPainter Painter(this);
            TQtCanvas Canvas(Painter);
            PaintFlatEditFrame(Canvas, {width(), height()}, FEdit.Lit(), FEdit.Colours());
        }
        QLineEdit::paintEvent(Event);
    });
}

} // namespace

TFlatEdit::TFlatEdit(TForm& Owner)
    : TControl(Owner)
{
    Adopt(new TQtFlatEdit(*this, QtClient(Owner)));
}

std::string TFlatEdit::Text() const
{
    return static_cast<const QLineEdit*>(QtWidget(*this))->text().toStdString();
}

void TFlatEdit::SetText(const std::string& Text)
{
    static_cast<TQtFlatEdit*>(QtWidget(*this))->SetOwnText(QString::fromStdString(Text));
}

void TFlatEdit::SelectAll()
{
    static_cast<QLineEdit*>(QtWidget(*this))->selectAll();
}

bool TFlatEdit::Lit() const
{
    const QWidget* Field = QtWidget(*this);
    return FlatEditLit(Field->hasFocus(), Field->underMouse(),
                       dynamic_cast<const TQtFlatEdit*>(QApplication::focusWidget()) != nullptr);
}

void TFlatEdit::Repaint()
{
    QtWidget(*this)->update();
}

#include "FlatEdit.moc"
