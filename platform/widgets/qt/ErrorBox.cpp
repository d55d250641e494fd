#include "platform/widgets/qt/ErrorBox.h"

#include "platform/core/Utf8.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/common/TextLimit.h"
#include "platform/widgets/qt/ClassicPalette.h"
#include "platform/widgets/qt/CloseBox.h"
#include "platform/widgets/qt/FrameCentring.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/SystemMove.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>
#include <string>

namespace {

// The error text as the box shows it: a run of more than a line's worth of
// characters with no blank in it (a long path) may break after any character,
// so the box wraps it within the screen instead of growing past it.
QString BreakableAnywhere(const QString& Text)
{
    constexpr qsizetype LongRun = 40;
    const QChar ZeroWidthSpace(0x200B);
    QString Shown;
    qsizetype RunStart = 0;
    for (qsizetype I = 0; I <= Text.size(); ++I) {
        if (I < Text.size() && !Text[I].isSpace())
            continue;
        const QStringView Run = QStringView(Text).mid(RunStart, I - RunStart);
        if (Run.size() <= LongRun) {
            Shown += Run;
        } else {
            for (qsizetype J = 0; J < Run.size(); ++J) {
                Shown += Run[J];
                if (!Run[J].isHighSurrogate())
                    Shown += ZeroWidthSpace;
            }
        }
        if (I < Text.size())
            Shown += Text[I];
        RunStart = I + 1;
    }
    return Shown;
}

// Qt's own title bar on Wayland offers to minimise and maximise any window,
// whatever its flags say, and a fixed box maximised breaks the protocol and
// ends the program. There the box draws a bar of its own, as our forms do:
// the plain classic bar with the title and a close box, dragged to move.
bool DrawsOwnTitleBar()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Paints the box's OK button as the classic desktop draws a push button,
// as the Windows program's box shows it; the caption in the box's font.
class TClassicButtonPaint : public TGuarded<QObject> {
public:
    using TGuarded::TGuarded;

protected:
    bool Filter(QObject* Watched, QEvent* Event) override
    {
        auto* Button = qobject_cast<QPushButton*>(Watched);
        if (!Button || Event->type() != QEvent::Paint)
            return false;
        QPainter Painter(Button);
        TQtCanvas Canvas(Painter);
        PaintPushButton(Canvas, {Button->width(), Button->height()}, Button->isDown(), Button->hasFocus());
        const int Shift = Button->isDown() ? PushButtonCaptionShift : 0;
        Painter.setPen(Button->palette().color(Button->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                               QPalette::ButtonText));
        Painter.drawText(Button->rect().translated(Shift, Shift), Qt::AlignCenter | Qt::TextShowMnemonic,
                         Button->text());
        return true;
    }
};

// The error box: the stop icon, a plain OK button, centred over the form
// that owns it whatever the theme or the window manager would choose.
class TQtErrorBox : public TGuarded<QMessageBox> {
public:
    TQtErrorBox(const QString& Title, const QString& Text, QWidget* Owner)
        : TGuarded(QMessageBox::Critical, Title, Text, QMessageBox::Ok, Owner)
    {
        // Modal first: the message box sets its window's flags anew with it.
        setWindowModality(Qt::ApplicationModal);
        // A fixed box with a title and a close button only.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        // The message names files, and a file's name may hold anything: it is
        // text, never markup that Qt would guess at and obey.
        setTextFormat(Qt::PlainText);
        // A window of its own inherits no palette from its owner: without
        // this, a dark theme darkens the box around its classic OK button.
        setPalette(ClassicPalette());
        // Some styles give the OK button a green tick; the box on Windows has none.
        button(QMessageBox::Ok)->setIcon(QIcon());
        button(QMessageBox::Ok)->installEventFilter(new TClassicButtonPaint(this));
        if (DrawsOwnTitleBar()) {
            using namespace FormMetrics;
            setContentsMargins(FrameWidth, FrameWidth + CaptionHeight + CaptionGap, FrameWidth, FrameWidth);
            FCloseBox = new TQtCloseBox(this);
            connect(FCloseBox, &QAbstractButton::clicked, this, &QWidget::close);
            new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this, this, &QWidget::close);
        }
    }

protected:
    void showEvent(QShowEvent* Event) override
    {
        // The box has its final size once its own handler has run; the window
        // is mapped only after this, so it first appears where it belongs.
        QMessageBox::showEvent(Event);
        if (FCloseBox && windowHandle()) {
            FCloseBox->setGeometry(ToQRect(CloseBoxRect({width(), height()})));
            // Told to the window itself: the message box keeps the
            // widget's flags to title-bar hints of its own choosing.
            windowHandle()->setFlag(Qt::FramelessWindowHint);
        }
        CentreOverOwner();
        // Where a window manager frames the box, it tells the frame's
        // size only once it has taken the box: centred again then, by
        // the frame, until the box stays there.
        FFrameWait.start(FrameWaitStep, this);
        FFrameWaitStarted.start();
    }

    void timerEvent(QTimerEvent* Event) override
    {
        if (Event->timerId() != FFrameWait.timerId()) {
            QMessageBox::timerEvent(Event);
            return;
        }
        const QWidget* Owner = parentWidget();
        if (!Owner || !Owner->isVisible() || !windowHandle() || !Owner->windowHandle()) {
            FFrameWait.stop();
            return;
        }
        switch (CentreByFrames(*windowHandle(), *Owner->windowHandle())) {
        case TFrameCentring::NoFrames:
            FFrameWait.stop(); // nothing around the box: placed as it was shown
            return;
        case TFrameCentring::Centred:
            if (++FCentredWaits == CentredWaits)
                FFrameWait.stop();
            break;
        case TFrameCentring::Moved:
        case TFrameCentring::NotYet:
            FCentredWaits = 0;
            break;
        }
        if (FFrameWaitStarted.hasExpired(MostFrameWait))
            FFrameWait.stop(); // a manager that never frames the box, or keeps it where it likes
    }

    void paintEvent(QPaintEvent* Event) override
    {
        if (!FCloseBox) {
            QMessageBox::paintEvent(Event);
            return;
        }
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        const TSize Size{width(), height()};
        const bool Active = isActiveWindow();
        PaintFormFrame(Canvas, Size, Active);
        const TRect Bar = CaptionRect(Size);
        const TRect TextRect{Bar.Left + 2, Bar.Top, CloseBoxRect(Size).Left - Bar.Left - 4, Bar.Height};
        TTextFormat Format;
        Format.Vertical = TTextFormat::TVertical::Centre;
        Format.SingleLine = true;
        const std::string Title = windowTitle().toStdString();
        const std::string Shown = Elided(Title, TextRect.Width,
                                         [&](const std::string& Text) { return Canvas.TextWidth(Text, CaptionFont()); });
        Canvas.Text(TextRect, Shown, CaptionFont(), CaptionTextColour(Active), Format);
    }

    void mousePressEvent(QMouseEvent* Event) override
    {
        const QPoint At = Event->position().toPoint();
        if (FCloseBox && Event->button() == Qt::LeftButton && windowHandle() &&
            CaptionRect({width(), height()}).Contains({At.x(), At.y()}))
            (void)StartSystemMove(*windowHandle(), TMoveBy::Pointer);
        QMessageBox::mousePressEvent(Event);
    }

    void changeEvent(QEvent* Event) override
    {
        // The bar changes colour with the window's activation.
        if (Event->type() == QEvent::ActivationChange)
            update();
        QMessageBox::changeEvent(Event);
    }

private:
    // The box's frame, the window manager's part included, centred over the
    // owner's; a top-level widget's place is its frame's.
    void CentreOverOwner()
    {
        const QWidget* Owner = parentWidget();
        if (!Owner || !Owner->isVisible())
            return;
        const QSize Whole = frameGeometry().size();
        const TPoint Place = CentredOver(FromQRect(Owner->frameGeometry()), {Whole.width(), Whole.height()});
        if (pos() != QPoint(Place.X, Place.Y))
            move(Place.X, Place.Y);
    }

    // Centred for a few steps on end, and the window manager has done with
    // the box's place; a loaded machine may take seconds to frame it at all.
    static constexpr int FrameWaitStep = 20;
    static constexpr int CentredWaits = 3;
    static constexpr qint64 MostFrameWait = 5000;
    TQtCloseBox* FCloseBox = nullptr;
    QBasicTimer FFrameWait{};
    QElapsedTimer FFrameWaitStarted{};
    int FCentredWaits = 0;
};

// What screen readers learn of the error box: an alert with the message as
// it is written, not with the break points meant for the screen alone.
constexpr char WrittenMessage[] = "qzWrittenMessage";

class TAccessibleErrorBox : public QAccessibleWidget {
public:
    explicit TAccessibleErrorBox(QWidget* Box) : QAccessibleWidget(Box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text Kind) const override
    {
        switch (Kind) {
        case QAccessible::Name:
            return widget()->windowTitle();
        case QAccessible::Value:
            return widget()->property(WrittenMessage).toString();
        case QAccessible::Description:
            // Screen readers read an alert's labels, the message's among them,
            // and then its description: the message would be heard twice.
            return {};
        default:
            return QAccessibleWidget::text(Kind);
        }
    }
};

QAccessibleInterface* AccessibleErrorBox(const QString&, QObject* Object)
{
    return GuardEntry([&]() -> QAccessibleInterface* {
        if (auto* Box = qobject_cast<QMessageBox*>(Object); Box && Box->property(WrittenMessage).isValid())
            return new TAccessibleErrorBox(Box);
        return nullptr;
    });
}

// The message as the box shows it: wrapped within the screen, and shortened
// in the middle where even wrapped it would be taller than the screen, so
// that the box and its OK button stay on the screen.
QString ShownMessage(const QString& Text, const QFont& Font, const QWidget* Owner)
{
    const QScreen* Screen = Owner && Owner->screen() ? Owner->screen() : QGuiApplication::primaryScreen();
    if (!Screen)
        return BreakableAnywhere(Text);
    const QRect Room = Screen->availableGeometry();
    // The box wraps its text at no less than half the screen's width (at
    // most 500 pixels), less its icon; the title bar, the margins and the
    // button row take less than 200 pixels of the height.
    const int WrapWidth = std::min(Room.width() / 2, 500) - 100;
    const int Height = Room.height() - 200;
    const QFontMetrics Metrics(Font);
    const std::size_t Most = MostCharactersIn(WrapWidth, Height, Metrics.lineSpacing());
    const auto Fits = [&](const std::string& Candidate) {
        if (CharacterCount(Candidate) > Most)
            return false;
        const QString Shown = BreakableAnywhere(QString::fromStdString(Candidate));
        return Metrics.boundingRect(QRect(0, 0, WrapWidth, 1 << 24), Qt::TextWordWrap, Shown).height() <= Height;
    };
    return BreakableAnywhere(QString::fromStdString(ShortenedToFit(Text.toStdString(), Fits)));
}

// The label that shows the box's text: the one whose text it is.
QLabel* MessageLabel(const QMessageBox& Box)
{
    for (QLabel* Label : Box.findChildren<QLabel*>())
        if (Label->text() == Box.text())
            return Label;
    return nullptr;
}

} // namespace

void ShowQtErrorBox(const QString& Title, const QString& Text, QWidget* Owner)
{
    TQtErrorBox Box(Title, Text, Owner);
    QLabel* Label = MessageLabel(Box);
    if (Label)
        Box.setText(ShownMessage(Text, Label->font(), Owner));
    static const bool Installed = [] {
        QAccessible::installFactory(AccessibleErrorBox);
        return true;
    }();
    (void)Installed;
    Box.setProperty(WrittenMessage, Text);
    if (Label)
        Label->setAccessibleName(Text);
    // Wide enough for the window manager to show the whole title between its
    // buttons: the title in a bold, larger face, with the " <2>" that KDE adds
    // to a title another window has (the main window has this one), centred
    // between room for three buttons on each side.
    QFont TitleFont = Box.font();
    TitleFont.setBold(true);
    if (TitleFont.pixelSize() > 0)
        TitleFont.setPixelSize(TitleFont.pixelSize() * 5 / 4);
    else
        TitleFont.setPointSizeF(TitleFont.pointSizeF() * 1.25);
    const int TitleWidth =
        QFontMetrics(TitleFont).horizontalAdvance(Box.windowTitle() + QStringLiteral(" <2>")) + 2 * 3 * 24;
    if (auto* Grid = qobject_cast<QGridLayout*>(Box.layout()))
        Grid->addItem(new QSpacerItem(TitleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), Grid->rowCount(), 0, 1,
                      Grid->columnCount());
    // Ctrl+C copies the box as text, as message boxes on Windows do.
    QShortcut Copy(QKeySequence::Copy, &Box);
    QObject::connect(&Copy, &QShortcut::activated, &Box, Guarded([&Box, &Text] {
                         const QString Rule = QStringLiteral("---------------------------\n");
                         QGuiApplication::clipboard()->setText(Rule + Box.windowTitle() + u'\n' + Rule + Text + u'\n' +
                                                               Rule + QStringLiteral("OK\n") + Rule);
                     }));
    Box.exec();
}
