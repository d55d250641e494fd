#include "platform/widgets/FlatEdit.h"

#include "platform/core/Utf8.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/common/TextLimit.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

#include <algorithm>

namespace {

// Runs Change with no word of it to screen readers: the accessibility
// events it raises are dropped, not queued. For a selection that comes with
// the focus, which screen readers read with the focus ("05 selected"); told
// before the focus, Orca reads it alone ("05").
template <typename TChange>
void Unannounced(TChange&& Change)
{
    struct TRestore {
        QAccessible::UpdateHandler Previous;
        ~TRestore() { QAccessible::installUpdateHandler(Previous); }
    } Restore{QAccessible::installUpdateHandler([](QAccessibleEvent*) {})};
    Change();
}

// Qt's single-line editor with the shared frame painted under its text. It
// counts the events it is handling: whatever reaches it through them (keys,
// input methods, pastes from the shortcut or the menu, drops, middle clicks)
// is the user's doing. A text the program sets comes through SetOwnText;
// any other setText (a screen reader's set-value) comes from outside.
class TQtFlatEdit : public TGuarded<QLineEdit> {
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
    bool Event(QEvent* Event) override;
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
class TLengthLimit : public TGuarded<QValidator> {
    Q_OBJECT

public:
    explicit TLengthLimit(TQtFlatEdit* Edit) : TGuarded(Edit), FEdit(Edit), FLast(Edit->text())
    {
        connect(Edit, &QLineEdit::textChanged, this, Guarded([this] { FLast = FEdit->text(); }));
    }

    // Called by the field, outside any event of ours: guarded here.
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
    : TGuarded(Parent)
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
    connect(qApp, &QApplication::focusChanged, this, Guarded([this] { update(); }));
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

bool TQtFlatEdit::Event(QEvent* Event)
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
    ++FUserEdits;
    bool Handled = false;
    // Qt selects the text of a field tabbed into here, and tells of the
    // focus only after this event.
    if (Event->type() == QEvent::FocusIn)
        Unannounced([&] { Handled = QLineEdit::event(Event); });
    else
        Handled = QLineEdit::event(Event);
    --FUserEdits;
    return Handled;
}

void TQtFlatEdit::paintEvent(QPaintEvent* Event)
{
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        PaintFlatEditFrame(Canvas, {width(), height()}, FEdit.Lit(), FEdit.Colours());
    }
    QLineEdit::paintEvent(Event);
}

// What screen readers learn of a field: an editable text, its value, caret
// and selection, as Qt tells them of any single-line editor, but with its
// text one run without attributes. (Qt's own answers a run of no characters
// at every offset, and Orca, reading the runs to choose a voice for each,
// then speaks the field's text without its last character.)
class TAccessibleFlatEdit : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TAccessibleFlatEdit(QLineEdit* Field) : QAccessibleWidget(Field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (Type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Value ? Field()->text() : QAccessibleWidget::text(Kind);
    }

    // A value set from outside passes the field's limit as a paste would.
    void setText(QAccessible::Text Kind, const QString& Text) override
    {
        GuardEntry([&] {
            if (Kind != QAccessible::Value) {
                QAccessibleWidget::setText(Kind, Text);
                return;
            }
            QString Fitted = Text;
            int Position = 0;
            if (Field()->validator() && Field()->validator()->validate(Fitted, Position) != QValidator::Acceptable)
                return;
            Field()->setText(Fitted);
        });
    }

    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        State.editable = !Field()->isReadOnly();
        State.readOnly = Field()->isReadOnly();
        State.selectableText = true;
        return State;
    }

    // The text.
    QString text(int Start, int End) const override { return Field()->text().mid(Start, End - Start); }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QString attributes(int, int* Start, int* End) const override
    {
        *Start = 0;
        *End = characterCount();
        return {};
    }
    QRect characterRect(int Offset) const override
    {
        const QString Text = Field()->text();
        const QFontMetrics Metrics(Field()->font());
        const QMargins Margins = Field()->textMargins();
        const int Left = Margins.left() + 2 + Metrics.horizontalAdvance(Text.left(Offset));
        const int Width = Offset < Text.size() ? Metrics.horizontalAdvance(Text.mid(Offset, 1)) : 0;
        const int Top = (Field()->height() - Metrics.height()) / 2;
        return {Field()->mapToGlobal(QPoint(Left, Top)), QSize(Width, Metrics.height())};
    }
    int offsetAtPoint(const QPoint& Point) const override
    {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(Point));
    }
    void scrollToSubstring(int, int End) override { setCursorPosition(End); }

    // The caret and the selection: one at most.
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int Position) override
    {
        GuardEntry([&] { Field()->setCursorPosition(Position); });
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void selection(int Index, int* Start, int* End) const override
    {
        *Start = *End = 0;
        if (Index == 0 && Field()->hasSelectedText()) {
            *Start = Field()->selectionStart();
            *End = Field()->selectionEnd();
        }
    }
    void addSelection(int Start, int End) override { setSelection(0, Start, End); }
    void removeSelection(int Index) override
    {
        GuardEntry([&] {
            if (Index == 0)
                Field()->deselect();
        });
    }
    void setSelection(int Index, int Start, int End) override
    {
        GuardEntry([&] {
            if (Index == 0)
                Field()->setSelection(Start, End - Start);
        });
    }

    // Edits from outside: the new text is set, as a set value is.
    void deleteText(int Start, int End) override { setText(QAccessible::Value, Field()->text().remove(Start, End - Start)); }
    void insertText(int Offset, const QString& Text) override
    {
        setText(QAccessible::Value, Field()->text().insert(Offset, Text));
    }
    void replaceText(int Start, int End, const QString& Text) override
    {
        setText(QAccessible::Value, Field()->text().replace(Start, End - Start, Text));
    }

private:
    [[nodiscard]] QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* AccessibleFlatEdit(const QString&, QObject* Object)
{
    return GuardEntry([&]() -> QAccessibleInterface* {
        if (auto* Field = dynamic_cast<TQtFlatEdit*>(Object))
            return new TAccessibleFlatEdit(Field);
        return nullptr;
    });
}

} // namespace

TFlatEdit::TFlatEdit(TForm& Owner)
    : TControl(Owner)
{
    static const bool Installed = [] {
        QAccessible::installFactory(AccessibleFlatEdit);
        return true;
    }();
    (void)Installed;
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
    auto* Field = static_cast<QLineEdit*>(QtWidget(*this));
    // Made before the focus comes (the window not active yet), the selection
    // is read with the focus when it comes.
    if (Field->hasFocus())
        Field->selectAll();
    else
        Unannounced([Field] { Field->selectAll(); });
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
