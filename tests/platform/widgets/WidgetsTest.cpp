#include "platform/core/Exceptions.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/WebLabel.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "support/QtTestSupport.h"
#include "support/RecordingCanvas.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const QColor Face(212, 208, 200);
const QColor Frame(160, 150, 131);
const QColor Focused(143, 183, 207);
const QColor Pressed(217, 214, 197);
const QColor White(255, 255, 255);

// A window with one of each control, set up as the program's windows set them.
class TSampleForm : public TForm {
public:
    TSampleForm() : TForm("Sample", {317, 132}, TPosition::DesktopCenter)
    {
        SetFont({"Tahoma", 11, false});
        Caption = Add<TRxGradientCaption>();
        Caption->SetCaption("Sample");
        Button = Add<TFlatButton>("Load");
        Button->SetBounds({208, 40, 105, 25});
        Button->SetColorFocused(FromQColor(Focused));
        Button->SetColorHighLight(FromQColor(Frame));
        Button->SetColorShadow(FromQColor(Frame));
        First = Add<TFlatEdit>();
        First->SetBounds({40, 8, 50, 17});
        Second = Add<TFlatEdit>();
        Second->SetBounds({40, 32, 50, 17});
        Label = Add<TLabel>("Lives:");
        Label->SetBounds({0, 80, 0, 0});
        Label->SetAutoSize(true);
    }

    TRxGradientCaption* Caption;
    TFlatButton* Button;
    TFlatEdit* First;
    TFlatEdit* Second;
    TLabel* Label;
};

// Counts the paint events a widget gets: a repaint that was never asked for
// shows here, where grab(), which paints afresh, cannot see it.
class TPaintCounter : public QObject {
    Q_OBJECT

public:
    explicit TPaintCounter(QWidget* Widget) : QObject(Widget) { Widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Count += Event->type() == QEvent::Paint;
        return false;
    }
};

// Ctrl+C on a message box, again until the clipboard holds something: the
// shortcut reaches only the active box, which on a loaded machine it may
// find a moment after the box says it is active.
void CopyBox(QWidget* Box)
{
    QApplication::clipboard()->clear();
    for (int Try = 0; Try < 50 && QApplication::clipboard()->text().isEmpty(); ++Try) {
        QTest::keySequence(Box, QKeySequence::Copy);
        if (QApplication::clipboard()->text().isEmpty())
            QTest::qWait(20);
    }
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TSampleForm> Form;

    QColor Pixel(QWidget* Widget, QPoint At) { return Widget->grab().toImage().pixelColor(At); }
    TQtForm* Window() const { return Q(Form.get()); }
    // The title bar as the user sees it.
    QImage Bar() const { return Window()->grab(Window()->CaptionRect()).toImage(); }

private slots:
    void init()
    {
        Form = std::make_unique<TSampleForm>();
        Form->Show();
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::mouseMove(Window(), QPoint(150, 140)); // the pointer over no control
        // The first field took the focus on activation; start with none.
        if (QWidget* Focus = QApplication::focusWidget())
            Focus->clearFocus();
    }

    void cleanup()
    {
        Form.reset();
        QCOMPARE(VisibleTopLevels(), 0);
    }

    void errorBox_data()
    {
        QTest::addColumn<QString>("Message");
        QTest::addColumn<QString>("Shown");
        QTest::newRow("path ending in a letter") << "Cannot open file /tmp/a b/game.st0" << "Cannot open file /tmp/a b/game.st0.";
        QTest::newRow("ends in a digit") << "Stream write error 5" << "Stream write error 5.";
        // Its last byte is a UTF-8 continuation byte: above the full stop only when
        // compared unsigned.
        QTest::newRow("ends in a non-ASCII letter") << "Cannot open file /saves/café" << "Cannot open file /saves/café.";
        QTest::newRow("ends in a full stop") << "Done." << "Done.";
        QTest::newRow("ends in a parenthesis") << "Failed (twice)" << "Failed (twice)";
        QTest::newRow("ends in a blank") << "'5 ' is not " << "'5 ' is not ";
        QTest::newRow("ends in an apostrophe") << "'x'" << "'x'";
        QTest::newRow("empty") << "" << "";
    }

    void errorBox()
    {
        QFETCH(QString, Message);
        QFETCH(QString, Shown);
        const QString Rule = QStringLiteral("---------------------------");
        QApplication::clipboard()->clear();
        QString Title;
        QString Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> Buttons;
        QString ButtonFault = QStringLiteral("not looked at");
        QAccessible::Role Role = QAccessible::NoRole;
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(Box);
            QVERIFY(QTest::qWaitForWindowActive(Box));
            Role = QAccessible::queryAccessibleInterface(Box)->role();
            Title = Box->windowTitle();
            Text = Box->text();
            Icon = Box->icon();
            Buttons = Box->buttons();
            // The classic push button, with the focus.
            QTRY_VERIFY(Box->button(QMessageBox::Ok)->hasFocus());
            ButtonFault = ClassicButtonFault(Box->button(QMessageBox::Ok)->grab().toImage(), true);
            CopyBox(Box);
            Box->button(QMessageBox::Ok)->click();
        });
        Application->HandleException(EFOpenError(Message.toStdString()));
        QVERIFY(Closer.Ran());
        QCOMPARE(Title, QStringLiteral("Quorvel Zaradu"));
        // Screen readers announce it as an alert, not as a plain dialog.
        QCOMPARE(Role, QAccessible::AlertMessage);
        QCOMPARE(Icon, QMessageBox::Critical);
        QCOMPARE(Buttons.size(), 1);
        QVERIFY2(ButtonFault.isEmpty(), qPrintable(ButtonFault));
        QCOMPARE(Text, Shown);
        QCOMPARE(QApplication::clipboard()->text().split('\n'),
                 QStringList({Rule, "Quorvel Zaradu", Rule, Shown, Rule, "OK", Rule, ""}));
    }

    // A dark desktop theme, as a platform theme hands it to the application:
    // the box keeps the classic face, with black text on it and on its OK.
    void errorBoxKeepsTheClassicColoursUnderADarkTheme()
    {
        const QPalette Light = QApplication::palette();
        QApplication::setPalette(QPalette(QColor(239, 240, 241), QColor(49, 54, 59)));
        const auto Restore = qScopeGuard([&] { QApplication::setPalette(Light); });
        QColor Face;
        bool DarkMessage = false;
        bool DarkOk = false;
        const auto HasDarkInk = [](const QImage& Image) {
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X)
                    if (qGray(Image.pixel(X, Y)) < 64)
                        return true;
            return false;
        };
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(Box);
            QVERIFY(QTest::qWaitForWindowExposed(Box));
            const QImage Image = Box->grab().toImage();
            // The box's face: the colour of most of its pixels.
            QHash<QRgb, int> Counts;
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X)
                    ++Counts[Image.pixel(X, Y)];
            Face = QColor(std::max_element(Counts.cbegin(), Counts.cend()).key());
            const auto Labels = Box->findChildren<QLabel*>();
            for (QLabel* Label : Labels)
                if (Label->text() == Box->text())
                    DarkMessage = HasDarkInk(Label->grab().toImage());
            DarkOk = HasDarkInk(Box->button(QMessageBox::Ok)->grab().toImage());
            Box->button(QMessageBox::Ok)->click();
        });
        Application->HandleException(EWriteError("Stream write error"));
        QVERIFY(Closer.Ran());
        QCOMPARE(Face, QColor(212, 208, 200));
        QVERIFY2(DarkMessage, "the message is not drawn in black");
        QVERIFY2(DarkOk, "the OK button's caption is not drawn in black");
    }

    // A file's name is text, whatever it holds: markup in it is shown as
    // written, not obeyed, and a direction control is named.
    void errorBoxShowsAFileNameAsWritten()
    {
        const QString Path = QStringLiteral("/tmp/<i>it</i>&amp;<br>x") + QChar(0x202E) + QStringLiteral("gpj.st0");
        const QString Shown = QStringLiteral("Cannot open file /tmp/<i>it</i>&amp;<br>x<U+202E>gpj.st0.");
        QString Text;
        QString Selected;
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(Box);
            Text = Box->text();
            // What the label lays out, read back as a user selecting it all would.
            for (QLabel* Label : Box->findChildren<QLabel*>())
                if (Label->text() == Box->text()) {
                    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    Label->setSelection(0, static_cast<int>(Label->text().size()));
                    Selected = Label->selectedText();
                }
            Box->button(QMessageBox::Ok)->click();
        });
        Application->HandleException(EFOpenError("Cannot open file " + Path.toStdString()));
        QVERIFY(Closer.Ran());
        QCOMPARE(Text, Shown);
        QCOMPARE(Selected, Shown);
    }

    void errorBoxFitsTheScreen_data()
    {
        QTest::addColumn<int>("Folders");
        QTest::addColumn<bool>("Shortened");
        QTest::newRow("a long path wraps") << 30 << false;
        QTest::newRow("a path taller than the screen is shortened in the middle") << 3000 << true;
    }

    void errorBoxFitsTheScreen()
    {
        QFETCH(int, Folders);
        QFETCH(bool, Shortened);
        // Folders with breaks between them, and one name too long for any line.
        QString Path = QStringLiteral("/home/player");
        for (int I = 0; I < Folders; ++I)
            Path += QStringLiteral("/a-folder-with-a-long-name-%1").arg(I);
        // An emoji (two UTF-16 units) inside the long name: a break may come
        // before or after it, never between its halves.
        Path += QLatin1Char('/') + QString(120, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80") +
                QString(120, QLatin1Char('x'));
        const QString Message = QStringLiteral("Cannot open file ") + Path + QStringLiteral("/game.st0");
        QString Shown;
        QApplication::clipboard()->clear();
        QRect Box;
        QRect Ok;
        QRect Screen;
        QStringList Heard; // every text a screen reader finds in the box
        TModalCloser Closer([&](QWidget* Modal) {
            auto* MessageBox = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(MessageBox);
            QVERIFY(QTest::qWaitForWindowExposed(MessageBox));
            std::function<void(QAccessibleInterface*)> Listen = [&](QAccessibleInterface* Node) {
                for (const QAccessible::Text Kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
                    if (const QString Said = Node->text(Kind); !Said.isEmpty())
                        Heard << Said;
                for (int Child = 0; Child < Node->childCount(); ++Child)
                    Listen(Node->child(Child));
            };
            Listen(QAccessible::queryAccessibleInterface(MessageBox));
            Box = MessageBox->frameGeometry();
            Shown = MessageBox->text();
            for (qsizetype I = 0; I < Shown.size(); ++I)
                QVERIFY2(!Shown[I].isHighSurrogate() || (I + 1 < Shown.size() && Shown[I + 1].isLowSurrogate()),
                         "a break inside a character");
            Shown.remove(QChar(0x200B));
            QAbstractButton* Button = MessageBox->button(QMessageBox::Ok);
            Ok = QRect(Button->mapToGlobal(QPoint(0, 0)), Button->size());
            Screen = MessageBox->screen()->availableGeometry();
            CopyBox(MessageBox);
            Button->click();
        });
        Application->HandleException(EFOpenError(Message.toStdString()));
        QVERIFY(Closer.Ran());
        QVERIFY2(Screen.contains(Box), qPrintable(QStringLiteral("box %1 wide on a screen %2 wide").arg(Box.width()).arg(Screen.width())));
        QVERIFY(Screen.contains(Ok));
        if (Shortened) {
            // Its beginning and its end, the file's name, on the screen.
            QVERIFY2(Shown.startsWith(QStringLiteral("Cannot open file /home/player/")), qPrintable(Shown.left(40)));
            QVERIFY2(Shown.endsWith(QStringLiteral("/game.st0.")), qPrintable(Shown.right(40)));
            QVERIFY(Shown.contains(QChar(0x2026)));
        } else {
            QCOMPARE(Shown, Message + QLatin1Char('.'));
        }
        // Copied and heard whole.
        QVERIFY(QApplication::clipboard()->text().contains(Message + QLatin1Char('.')));
        // A screen reader hears the message as written, without the screen's break points.
        QVERIFY2(Heard.contains(Message + QLatin1Char('.')), qPrintable(Heard.join(QStringLiteral(" | "))));
        for (const QString& Said : Heard)
            QVERIFY2(!Said.contains(QChar(0x200B)), qPrintable(Said));
    }

    void captionActiveIsAGradientFromRed()
    {
        const QImage Image = Bar();
        const int Width = TRxGradientCaption::GradientWidth(Image.width());
        QCOMPARE(Width, 317 - 2 - 16);
        const int Row = 1; // above the caption text
        QColor Previous = Image.pixelColor(0, Row);
        QVERIFY(Previous.red() > 200 && Previous.green() < 100 && Previous.blue() < 100);
        QSet<QRgb> Seen;
        for (int X = 0; X < Width; ++X) {
            const QColor Here = Image.pixelColor(X, Row);
            QCOMPARE(Here, ToQColor(GradientColourAt(X, Width, 128, {255, 0, 0}, GradientEndColour())));
            // Steadily from red to the end colour, never back.
            QVERIFY(Here.red() <= Previous.red() && Here.green() >= Previous.green() && Here.blue() >= Previous.blue());
            Seen.insert(Here.rgb());
            Previous = Here;
        }
        QVERIFY(Seen.size() > 80);
        QCOMPARE(Image.pixelColor(Width - 1, Row), QColor(166, 202, 240));
        // Right of the close box, in the bar's margin.
        QCOMPARE(Image.pixelColor(Image.width() - 1, Row), QColor(166, 202, 240));
    }

    // Where the focus goes when the form comes up with none: the active
    // control, or else the first enabled control Tab stops at (the flat
    // button is none), and nowhere when no control can take it.
    void firstFocusIsTheActiveControlOrTheFirstEnabledTabStop()
    {
        const auto Is = [&](const TControl* Expected) { return Form->FirstFocus() == Expected; };
        QVERIFY(Is(Form->First));
        Form->First->SetEnabled(false);
        QVERIFY(Is(Form->Second));
        Form->SetActiveControl(Form->Button);
        QVERIFY(Is(Form->Button));
        Form->Button->SetEnabled(false);
        QVERIFY(Is(Form->Second));
        Form->Second->SetEnabled(false);
        QVERIFY(Is(nullptr));
    }

    // The caption's bold text at one device pixel per pixel, against the
    // Windows program's "About" at 96 dots per inch: on its rows, crisp, its
    // stems two pixels wide, its capitals 8 pixels high, 33 pixels from the
    // first ink to the last.
    void captionTextIsTheWindowsProgramsAtOneToOne()
    {
        Form->Caption->SetCaption("About");
        const QImage Image = Bar();
        const auto Ink = [&](int X, int Y) { return Image.pixelColor(X, Y) == QColor(255, 255, 255); };
        // The text's columns and rows, left of the close box; the first
        // glyph's, the capital A, up to the first column without ink.
        int Left = -1, Right = -1, Top = -1, Bottom = -1, ATop = -1, ABottom = -1;
        bool InA = true;
        for (int X = 0; X < Image.width() - 24; ++X) {
            bool Any = false;
            for (int Y = 0; Y < Image.height(); ++Y) {
                if (!Ink(X, Y))
                    continue;
                Any = true;
                Top = Top < 0 ? Y : std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
                if (InA) {
                    ATop = ATop < 0 ? Y : std::min(ATop, Y);
                    ABottom = std::max(ABottom, Y);
                }
            }
            if (Any) {
                Left = Left < 0 ? X : Left;
                Right = X;
            } else if (Left >= 0) {
                InA = false;
            }
        }
        QVERIFY(Left >= 0);
        // On the Windows program's rows: the line centred in the bar's 18 rows
        // as the classic desktop centres it, from row 9 - 6, and the b's stem
        // two rows into the line.
        QCOMPARE(Top, 5);
        QVERIFY2(std::abs(ABottom - ATop + 1 - 8) <= 1, qPrintable(QStringLiteral("capitals %1 high").arg(ABottom - ATop + 1)));
        QVERIFY2(std::abs(Right - Left + 1 - 33) <= 1, qPrintable(QStringLiteral("text %1 wide").arg(Right - Left + 1)));
        // The top of the b's stem, the text's first row of ink.
        int Stem = 0;
        for (int X = Left; X <= Right; ++X)
            Stem += Ink(X, Top) ? 1 : 0;
        QCOMPARE(Stem, 2);
        // Crisp: the text's pixels are the caption's white or the gradient,
        // nothing in between.
        int Smoothed = 0;
        for (int Y = Top; Y <= Bottom; ++Y)
            for (int X = Left; X <= Right; ++X)
                Smoothed += !Ink(X, Y) && Image.pixelColor(X, Y).lightness() > 200 ? 1 : 0;
        QCOMPARE(Smoothed, 0);
    }

    // The caption begins two pixels right of the bar's start, or of the icon
    // where there is one, and runs to two pixels short of the close box's
    // margin: a caption as wide as that shows whole, one pixel wider is
    // shortened.
    void captionTextRunsFromBesideTheIconToBeforeTheCloseBox()
    {
        const TRect Bar = CaptionRect(Form->Size());
        for (const bool WithIcon : {false, true}) {
            if (WithIcon)
                Form->SetIcon("quorvel-16.png");
            const int Left = WithIcon ? CaptionIconRect(Form->Size()).Right() + 2 : Bar.Left + 2;
            const int Room = Bar.Left + TRxGradientCaption::GradientWidth(Bar.Width) - 2 - Left;
            const std::string Fits(static_cast<std::size_t>(Room), 'W');
            for (const auto& [Caption, Shown] : {std::pair{Fits, Fits}, std::pair{Fits + "W", std::string()}}) {
                Form->Caption->SetCaption(Caption);
                TRecordingCanvas Canvas;
                Form->Caption->Paint(Canvas, Bar, true);
                QCOMPARE(Canvas.Texts.size(), std::size_t{1});
                QCOMPARE(Canvas.Texts[0].Rect.Left, Left);
                QCOMPARE(Canvas.Texts[0].Rect.Right(), Left + Room);
                if (!Shown.empty())
                    QCOMPARE(Canvas.Texts[0].Text, Shown);
                else
                    QVERIFY2(Canvas.Texts[0].Text.size() < Caption.size() && Canvas.Texts[0].Text.ends_with("..."),
                             Canvas.Texts[0].Text.c_str());
            }
        }
    }

    // Bold text's measured width takes in its second stroke: a caption that
    // just fits its room loses no column of ink, at every scale.
    void boldTextInkLiesWithinItsMeasuredWidth()
    {
        const TFont Bold = CaptionFont();
        const std::string Text = "Quorvel Zaradu";
        for (const double Ratio : {1.0, 1.25, 2.0}) {
            QImage Image(QSize(200, 30) * Ratio, QImage::Format_RGB32);
            Image.setDevicePixelRatio(Ratio);
            Image.fill(Qt::white);
            QPainter Painter(&Image);
            TQtCanvas Canvas(Painter);
            const int Width = Canvas.TextWidth(Text, Bold);
            Canvas.Text({0, 0, 200, 30}, Text, Bold, {0, 0, 0}, {});
            Painter.end();
            int LastInk = -1;
            for (int X = 0; X < Image.width(); ++X)
                for (int Y = 0; Y < Image.height(); ++Y)
                    if (qGray(Image.pixel(X, Y)) < 160)
                        LastInk = X;
            QVERIFY2(LastInk >= 0 && LastInk < Width * Ratio,
                     qPrintable(QStringLiteral("at %1: ink to device column %2, measured %3").arg(Ratio).arg(LastInk).arg(Width)));
        }
    }

    void captionInactiveIsPlain()
    {
        QWidget Other;
        Other.show();
        Other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Other));
        QVERIFY(!Form->Active());
        const QImage Image = Bar();
        for (int X = 0; X < TRxGradientCaption::GradientWidth(Image.width()); ++X)
            QCOMPARE(Image.pixelColor(X, 1), QColor(128, 128, 128));
    }

    void flatButtonColours()
    {
        QWidget* Button = Q(Form->Button);
        const QPoint FaceAt(3, 3);
        QCOMPARE(Pixel(Button, FaceAt), Face);
        QCOMPARE(Pixel(Button, QPoint(0, 0)), Frame);
        QCOMPARE(Pixel(Button, QPoint(104, 24)), Frame);

        QTest::mouseMove(Button, QPoint(50, 12));
        QTRY_VERIFY(Button->underMouse());
        QCOMPARE(Pixel(Button, FaceAt), Focused);
        QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(50, 12));
        QCOMPARE(Pixel(Button, FaceAt), Pressed);
        QCOMPARE(Pixel(Button, QPoint(0, 0)), Frame);
        QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(50, 12));
        QTest::mouseMove(Window(), QPoint(150, 140));
        QTRY_VERIFY(!Button->underMouse());
        // Focus alone lights it too.
        QVERIFY(Button->hasFocus());
        QCOMPARE(Pixel(Button, FaceAt), Focused);

        Button->clearFocus();
        QVERIFY(!HasColour(Button->grab().toImage(), White));
        Button->setEnabled(false);
        const QImage Disabled = Button->grab().toImage();
        QCOMPARE(Disabled.pixelColor(FaceAt), Face);
        QCOMPARE(Disabled.pixelColor(0, 0), Frame);
        QVERIFY2(HasColour(Disabled, White), "the disabled caption is engraved");
    }

    void flatButtonFiresOnReleaseAndOnlyForLeftOrSpace()
    {
        auto* Button = static_cast<QAbstractButton*>(Q(Form->Button));
        int Clicks = 0;
        Form->Button->OnClick = [&] { ++Clicks; };
        QTest::mousePress(Button, Qt::LeftButton);
        QCOMPARE(Clicks, 0);
        QTest::mouseRelease(Button, Qt::LeftButton);
        QCOMPARE(Clicks, 1);
        QTest::mouseClick(Button, Qt::RightButton);
        QCOMPARE(Clicks, 1);

        QVERIFY(Button->hasFocus());
        QTest::keyPress(Button, Qt::Key_Space);
        QCOMPARE(Clicks, 1);
        QTest::keyRelease(Button, Qt::Key_Space);
        QCOMPARE(Clicks, 2);
        // Space held down repeats as releases and presses: one click, at the last release.
        QTest::keyPress(Button, Qt::Key_Space);
        for (int Repeat = 0; Repeat < 3; ++Repeat) {
            QKeyEvent Up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(Button, &Up);
            QKeyEvent Down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(Button, &Down);
        }
        QCOMPARE(Clicks, 2);
        QTest::keyRelease(Button, Qt::Key_Space);
        QCOMPARE(Clicks, 3);
        for (Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(Button, Key);
        QCOMPARE(Clicks, 3);
        QCOMPARE(Button->focusPolicy(), Qt::ClickFocus);
    }

    // Enter and Escape stay with a flat button, to do nothing; Escape passes
    // the link by, on to its window. Each as its control's description says.
    void keysKeptFromTheWindowAreTheDescribedOnes()
    {
        auto* Link = Form->Add<TWebLabel>("site", "qztest:never-opened");
        struct TCase {
            const char* Name;
            QWidget* Control;
            Qt::Key Key;
            bool Kept;
        };
        const std::vector<TCase> Table{
            {"Return on the button", Q(Form->Button), Qt::Key_Return, true},
            {"Enter on the button", Q(Form->Button), Qt::Key_Enter, true},
            {"Escape on the button", Q(Form->Button), Qt::Key_Escape, true},
            {"a letter on the button", Q(Form->Button), Qt::Key_A, false},
            {"Escape on the link", Q(Link), Qt::Key_Escape, false},
        };
        for (const TCase& Case : Table) {
            QKeyEvent Press(QEvent::KeyPress, Case.Key, Qt::NoModifier);
            QApplication::sendEvent(Case.Control, &Press);
            QVERIFY2(Press.isAccepted() == Case.Kept, Case.Name);
        }
        QCOMPARE(Q(Link)->focusPolicy(), Qt::TabFocus);
    }

    // Screen readers read the flat button's and the close box's states from
    // their controls' descriptions, and hear of each change of the pressed state.
    void screenReadersHearTheClickableControlsStates()
    {
        static QList<std::pair<QObject*, QAccessible::State>> Changes;
        Changes.clear();
        // Qt tells screen readers nothing until one has asked.
        QPlatformAccessibility* Support = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(Support);
        Support->setActive(true);
        const QAccessible::UpdateHandler Before = QAccessible::installUpdateHandler([](QAccessibleEvent* Event) {
            if (Event->type() == QAccessible::StateChanged)
                Changes.append({Event->object(), static_cast<QAccessibleStateChangeEvent*>(Event)->changedStates()});
        });
        const auto Restore = qScopeGuard([&] {
            QAccessible::installUpdateHandler(Before);
            Support->setActive(false);
        });

        QWidget* Button = Q(Form->Button);
        QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(Button);
        QCOMPARE(Reader->role(), QAccessible::Button);
        QCOMPARE(Reader->text(QAccessible::Name), QStringLiteral("Load"));
        QVERIFY(Reader->state().focusable);
        Button->setFocus();
        QTest::keyPress(Button, Qt::Key_Space);
        QVERIFY(Reader->state().pressed);
        QVERIFY(Reader->state().focused);
        QTest::keyRelease(Button, Qt::Key_Space);
        QVERIFY(!Reader->state().pressed);
        QCOMPARE(Changes.size(), 2);
        for (const auto& [Object, Changed] : Changes) {
            QCOMPARE(Object, Button);
            QVERIFY(Changed.pressed);
        }
        Form->Button->SetEnabled(false);
        QVERIFY(Reader->state().disabled);
        QCOMPARE(Changes.last().first, Button);
        QVERIFY(Changes.last().second.disabled);
        QVERIFY(Reader->actionInterface()->actionNames().isEmpty());

        QAccessibleInterface* Close = QAccessible::queryAccessibleInterface(Window()->CloseBox());
        QCOMPARE(Close->role(), QAccessible::Button);
        QVERIFY(!Close->state().focusable);
        QTest::mousePress(Window()->CloseBox(), Qt::LeftButton);
        QVERIFY(Close->state().pressed);
        QCOMPARE(Changes.last().first, Window()->CloseBox());
        QVERIFY(Changes.last().second.pressed);
        QTest::mouseMove(Window()->CloseBox(), QPoint(-20, -20));
        QTest::mouseRelease(Window()->CloseBox(), Qt::LeftButton, {}, QPoint(-20, -20));
        QVERIFY(!Close->state().pressed);
    }

    // A screen reader's action clicks only where a user could: not behind a
    // modal window, not in a hidden window, not on a disabled control.
    void screenReadersActOnlyWhereAUserCould()
    {
        TSampleForm Modal;
        TSampleForm Hidden;
        QHash<const TFlatButton*, int> Clicks;
        for (TFlatButton* Button : {Form->Button, Modal.Button, Hidden.Button})
            Button->OnClick = [&Clicks, Button] { ++Clicks[Button]; };
        struct TCase {
            const char* Name;
            TFlatButton* Button;
            bool Acts;
        };
        // Each row acted on, and then what it offered and whether it clicked.
        QStringList Seen;
        const auto Act = [&](const TCase& Case) {
            QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(Q(Case.Button));
            const bool Offered = !Reader->actionInterface()->actionNames().isEmpty();
            const int Before = Clicks.value(Case.Button);
            Reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            const bool Clicked = Clicks.value(Case.Button) == Before + 1;
            if (Offered != Case.Acts || Clicked != Case.Acts)
                Seen << QStringLiteral("%1: offered %2, clicked %3").arg(Case.Name).arg(Offered).arg(Clicked);
        };
        const std::vector<TCase> WhileModal{
            {"the owner's button, behind the modal window", Form->Button, false},
            {"the modal window's own button", Modal.Button, true},
            {"a hidden window's button", Hidden.Button, false},
        };
        TModalCloser Closer([&](QWidget*) {
            for (const TCase& Case : WhileModal)
                Act(Case);
            Modal.SetModalResult(TForm::mrOk);
        });
        QCOMPARE(Modal.ShowModal(), TForm::mrOk);
        QVERIFY(Closer.Ran());
        Act({"the owner's button, once the modal window is gone", Form->Button, true});
        Act({"the modal window's button, hidden again", Modal.Button, false});
        Form->Button->SetEnabled(false);
        Act({"a disabled button", Form->Button, false});
        QVERIFY2(Seen.isEmpty(), qPrintable(Seen.join(QStringLiteral("; "))));
    }

    // A disabled control takes no press, and one disabled, hidden or left by
    // the activation while pressed is pressed no more: the button coming up
    // over it later clicks nothing.
    void aPressEndsWhereQtTakesTheControlAway_data()
    {
        QTest::addColumn<int>("Way");
        QTest::newRow("pressed while disabled") << 0;
        QTest::newRow("disabled while pressed") << 1;
        QTest::newRow("hidden while pressed") << 2;
        QTest::newRow("another window activated while pressed") << 3;
    }

    void aPressEndsWhereQtTakesTheControlAway()
    {
        QFETCH(int, Way);
        QWidget* Button = Q(Form->Button);
        int Clicks = 0;
        Form->Button->OnClick = [&] { ++Clicks; };
        QWidget Other;
        if (Way == 0)
            Form->Button->SetEnabled(false);
        QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(50, 12));
        switch (Way) {
        case 1:
            Form->Button->SetEnabled(false);
            break;
        case 2:
            Button->hide();
            break;
        case 3:
            Other.show();
            Other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&Other));
            break;
        default:
            break;
        }
        QVERIFY(Form->Button->State() != TFlatButtonState::Down);
        Form->Button->SetEnabled(true);
        Button->show();
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QVERIFY(Form->Button->State() != TFlatButtonState::Down);
        QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(50, 12));
        QCOMPARE(Clicks, 0);
    }

    void flatEditColours()
    {
        QWidget* First = Q(Form->First);
        QWidget* Second = Q(Form->Second);
        QCOMPARE(First->height(), 19);
        const QPoint Inside(1, 1);
        QCOMPARE(Pixel(First, QPoint(0, 0)), Frame);
        QCOMPARE(Pixel(First, QPoint(49, 18)), Frame);
        QCOMPARE(Pixel(First, Inside), Face);
        QCOMPARE(Pixel(First, QPoint(2, 2)), Face);

        // Hovered with no flat field focused: white.
        QTest::mouseMove(First, QPoint(25, 9));
        QTRY_VERIFY(First->underMouse());
        QCOMPARE(Pixel(First, Inside), White);

        // Another field has the focus: hovering lights nothing, the focused one is white.
        Second->setFocus();
        QTRY_VERIFY(Second->hasFocus());
        QCOMPARE(Pixel(First, Inside), Face);
        QCOMPARE(Pixel(Second, Inside), White);
        QCOMPARE(Pixel(Second, QPoint(0, 0)), Frame);

        // Disabled, a field keeps its look.
        Second->clearFocus();
        QTest::mouseMove(Window(), QPoint(150, 140));
        Second->setEnabled(false);
        QCOMPARE(Pixel(Second, Inside), Face);
        QCOMPARE(Pixel(Second, QPoint(0, 0)), Frame);
    }

    // Selected text shows on the classic selection colour, whatever the
    // desktop's theme (Qt's own default is navy).
    void flatEditSelectionIsTheClassicHighlight()
    {
        auto* Field = static_cast<QLineEdit*>(Q(Form->First));
        Form->First->SetText("88");
        Field->setFocus();
        QTRY_VERIFY(Field->hasFocus());
        Field->selectAll();
        const QImage Shown = Field->grab().toImage();
        int Selection = 0, Navy = 0;
        for (int Y = 0; Y < Shown.height(); ++Y)
            for (int X = 0; X < Shown.width(); ++X) {
                Selection += Shown.pixelColor(X, Y) == ToQColor(SystemColours::clHighlight);
                Navy += Shown.pixelColor(X, Y) == QColor(0, 0, 128);
            }
        QVERIFY2(Selection > 20, qPrintable(QStringLiteral("%1 pixels of the selection colour").arg(Selection)));
        QCOMPARE(Navy, 0);
        QCOMPARE(Field->palette().color(QPalette::Active, QPalette::HighlightedText),
                 ToQColor(SystemColours::clHighlightText));
    }

    void flatEditLightsUnderThePointerAfterAButtonClick()
    {
        // A click gives the flat button the focus; no flat field has it, so
        // the pointer alone lights a field, as before the click.
        QTest::mouseClick(Q(Form->Button), Qt::LeftButton, {}, QPoint(50, 12));
        QTRY_VERIFY(Q(Form->Button)->hasFocus());
        QWidget* First = Q(Form->First);
        QTest::mouseMove(First, QPoint(25, 9));
        QTRY_VERIFY(First->underMouse());
        QVERIFY(Form->First->Lit());
        QCOMPARE(Pixel(First, QPoint(1, 1)), White);
        QTest::mouseMove(Window(), QPoint(150, 140));
        QTRY_VERIFY(!First->underMouse());
        QCOMPARE(Pixel(First, QPoint(1, 1)), Face);
    }

    void hoveredFieldRepaintsAsTheFocusMovesBetweenTwoOtherControls()
    {
        // The pointer rests on the second field while the first has the
        // focus: no light. The focus moves on to the button: now it lights,
        // and must be painted again without being touched.
        Q(Form->First)->setFocus();
        QTRY_VERIFY(Q(Form->First)->hasFocus());
        QWidget* Second = Q(Form->Second);
        QTest::mouseMove(Second, QPoint(25, 9));
        QTRY_VERIFY(Second->underMouse());
        QVERIFY(!Form->Second->Lit());
        QTest::qWait(50);
        const TPaintCounter* Paints = new TPaintCounter(Second);
        Q(Form->Button)->setFocus();
        QVERIFY(Form->Second->Lit());
        QTRY_VERIFY(Paints->Count > 0);
    }

    void failureInAnEventHandlerReachesTheErrorDisplay()
    {
        // Thrown from a click that Qt delivers: it never crosses Qt's frames.
        QString Shown;
        const auto Previous = Application->OnException;
        Application->OnException = [&](const std::exception& Error) { Shown = QString::fromUtf8(Error.what()); };
        Form->Button->OnClick = [] { throw EWriteError("Stream write error"); };
        QTest::mouseClick(Q(Form->Button), Qt::LeftButton, {}, QPoint(50, 12));
        Application->OnException = Previous;
        QCOMPARE(Shown, QStringLiteral("Stream write error"));
    }

    void disabledLabelIsEngraved()
    {
        QVERIFY(!HasColour(Q(Form->Label)->grab().toImage(), White));
        Form->Label->SetEnabled(false);
        QVERIFY(HasColour(Q(Form->Label)->grab().toImage(), White));
    }

    // Text set from outside the program (a screen reader's set-value, or
    // any setText but the program's own) is held to the field's limit as a
    // paste over the whole text is; the program's own text is not.
    // The limit counts characters, not UTF-16 units, and an insertion never
    // splits one: a character outside the first plane (an emoji, two units)
    // is one of the two, typed at either end.
    void flatEditCountsWholeCharacters_data()
    {
        QTest::addColumn<QString>("Before");
        QTest::addColumn<int>("Cursor"); // in UTF-16 units
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("After");
        const QString Smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
        const QString Grin = QString::fromUtf8("\xF0\x9F\x98\x81");   // U+1F601, the same first unit
        QTest::newRow("a digit after an emoji") << Smile << 2 << "7" << Smile + "7";
        QTest::newRow("an emoji after a digit") << "7" << 1 << Smile << "7" + Smile;
        QTest::newRow("an emoji before one sharing its first unit") << Smile << 0 << Grin << Grin + Smile;
        QTest::newRow("a third character refused") << Smile + Grin << 4 << "7" << Smile + Grin;
    }

    void flatEditCountsWholeCharacters()
    {
        QFETCH(QString, Before);
        QFETCH(int, Cursor);
        QFETCH(QString, Typed);
        QFETCH(QString, After);
        Form->First->SetMaxLength(2);
        QLineEdit* Field = Edit(Form->First);
        Form->First->SetText(Before.toStdString());
        Field->setFocus();
        QTRY_VERIFY(Field->hasFocus());
        Field->setCursorPosition(Cursor);
        QKeyEvent Key(QEvent::KeyPress, 0, Qt::NoModifier, Typed);
        QApplication::sendEvent(Field, &Key);
        QCOMPARE(Field->text(), After);
    }

    // A screen reader reads a field as an editable text: its value, its
    // selection, and its text one run of no attributes, so that it speaks
    // the whole text (a run of no characters made Orca drop the last one).
    void flatEditReadsAsOneRunOfEditableText()
    {
        Form->First->SetText("05");
        QLineEdit* Field = Edit(Form->First);
        Field->selectAll();
        QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(Field);
        QVERIFY(Reader && Reader->textInterface() && Reader->editableTextInterface());
        QCOMPARE(Reader->role(), QAccessible::EditableText);
        QVERIFY(Reader->state().editable && Reader->state().selectableText);
        QCOMPARE(Reader->text(QAccessible::Value), QStringLiteral("05"));
        QAccessibleTextInterface* Text = Reader->textInterface();
        QCOMPARE(Text->characterCount(), 2);
        QCOMPARE(Text->text(0, 2), QStringLiteral("05"));
        QCOMPARE(Text->selectionCount(), 1);
        int Start = -1, End = -1;
        Text->selection(0, &Start, &End);
        QCOMPARE(QPair(Start, End), QPair(0, 2));
        for (const int Offset : {0, 1}) {
            Text->attributes(Offset, &Start, &End);
            QCOMPARE(QPair(Start, End), QPair(0, 2));
        }
        // Edits from outside keep to the field's limit, as a set value does:
        // the new text's first two characters.
        Form->First->SetMaxLength(2);
        Reader->editableTextInterface()->insertText(1, QStringLiteral("789"));
        QCOMPARE(Field->text(), QStringLiteral("07"));
        Reader->editableTextInterface()->replaceText(0, 2, QStringLiteral("12"));
        QCOMPARE(Field->text(), QStringLiteral("12"));
    }

    void flatEditHoldsTextFromOutsideToItsLimit()
    {
        Form->First->SetMaxLength(2);
        QLineEdit* Field = Edit(Form->First);
        Field->setText(QString(65536, QLatin1Char('7')));
        QCOMPARE(Field->text(), QStringLiteral("77"));
        Field->setText(QStringLiteral("4\n5"));
        QCOMPARE(Field->text(), QStringLiteral("4"));
        QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(Field);
        QVERIFY(Reader);
        Reader->setText(QAccessible::Value, QString(65536, QLatin1Char('8')));
        QCOMPARE(Field->text(), QStringLiteral("88"));
        Form->First->SetText("255");
        QCOMPARE(Field->text(), QStringLiteral("255"));
    }

    void systemMenuClosesTheForm()
    {
        int Closed = 0;
        Form->OnClose = [&] { ++Closed; };
        QTest::keyClick(Window(), Qt::Key_Space, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Window()->SystemMenu());
        // Just under the title bar's left end.
        QCOMPARE(Window()->SystemMenu()->pos(), Window()->mapToGlobal(QPoint(3, 21)));
        // As a window of fixed size without minimise or maximise box offers.
        QStringList Entries;
        QAction* Close = nullptr;
        for (QAction* Action : Window()->SystemMenu()->actions()) {
            if (Action->isSeparator())
                continue;
            Entries << Action->text();
            if (Action->text().startsWith(QStringLiteral("&Close")))
                Close = Action;
        }
        QCOMPARE(Entries, (QStringList{QStringLiteral("&Move"), QStringLiteral("&Close\tAlt+F4")}));
        // Here no window manager can move the window by the keys: Move is not offered.
        QVERIFY(!Window()->SystemMenu()->actions().constFirst()->isEnabled());
        QVERIFY(Close);
        Close->trigger();
        Window()->SystemMenu()->hide();
        QCOMPARE(Closed, 1);
        QVERIFY(!Form->Visible());
    }

    void rightClickOnTheTitleBarOpensTheSystemMenu()
    {
        QTest::mouseClick(Window(), Qt::RightButton, {}, Window()->CaptionRect().center());
        QTRY_COMPARE(QApplication::activePopupWidget(), Window()->SystemMenu());
        Window()->SystemMenu()->hide();
    }

    void draggingTheTitleBarMovesTheForm()
    {
        const QPoint Start = Window()->pos();
        DragTitleBar(Window(), QPoint(30, 20));
        QTRY_COMPARE(Window()->pos(), Start + QPoint(30, 20));
    }

    // Run with two monitors (see the test list): the dialog opens on the
    // monitor its owner is on, a third of the way down it, not on the first.
    void openDialogShowsOnItsOwnersMonitor()
    {
        const QList<QScreen*> Screens = QGuiApplication::screens();
        if (Screens.size() < 2)
            QSKIP("one monitor here; the two-monitor run has this");
        QScreen* Second = Screens.at(1);
        Window()->move(Second->geometry().topLeft() + QPoint(60, 40));
        QTRY_COMPARE(Window()->screen(), Second);
        QRect Shown;
        QScreen* ShownOn = nullptr;
        TModalCloser Closer([&](QWidget* Modal) {
            Shown = Modal->frameGeometry();
            ShownOn = Modal->screen();
            static_cast<QDialog*>(Modal)->reject();
        });
        TOpenDialog Dialog(*Form);
        Dialog.SetTitle("Please select a NESticle save state");
        QVERIFY(!Dialog.Execute());
        QVERIFY(Closer.Ran());
        QCOMPARE(ShownOn, Second);
        const TPoint Expected = DialogPlacement(FromQRect(Second->geometry()), FromQRect(Second->availableGeometry()),
                                                {Shown.width(), Shown.height()});
        QCOMPARE(Shown.topLeft(), QPoint(Expected.X, Expected.Y));
    }

    void fontsFollowTheirWindowsRatio()
    {
        const auto Having = [](qreal Ratio) -> QScreen* {
            for (QScreen* Screen : QGuiApplication::screens())
                if (Screen->devicePixelRatio() == Ratio)
                    return Screen;
            return nullptr;
        };
        QScreen* const Plain = Having(1);
        QScreen* const Fine = Having(2);
        if (!Plain || !Fine)
            QSKIP("no screens of one and two device pixels per pixel here; the mixed-ratio run has this");
        // Wine's MS Sans Serif exists only as bitmaps: drawn as it is at one
        // device pixel per pixel, and by Tahoma where it would be scaled.
        Form->Label->SetFont({"MS Sans Serif", 11, false});
        const auto Family = [&] { return QFontInfo(Q(Form->Label)->font()).family(); };
        for (const auto& [Screen, Expected] : {std::pair{Plain, QStringLiteral("MS Sans Serif")},
                                               std::pair{Fine, QStringLiteral("Tahoma")},
                                               std::pair{Plain, QStringLiteral("MS Sans Serif")}}) {
            Window()->move(Screen->geometry().topLeft() + QPoint(60, 40));
            QTRY_COMPARE(Window()->screen(), Screen);
            QTRY_COMPARE(Family(), Expected);
        }
    }

    void frameSurroundsAClientAreaOfTheGivenSize()
    {
        QCOMPARE(Window()->Client()->size(), QSize(317, 132));
        QCOMPARE(Window()->size(), QSize(317 + 6, 132 + 6 + 18 + 1));
        QCOMPARE(Window()->minimumSize(), Window()->maximumSize());
        QVERIFY(Window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
};

QZ_TEST_MAIN(WidgetsTest)
#include "WidgetsTest.moc"
