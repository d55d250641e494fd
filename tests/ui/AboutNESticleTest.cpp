/*
 * Drives the program's About window with key, mouse and accessibility events, and checks its
 * texts, layout, closing and web link. The start-up runs once, so the tests share the windows
 * frmQuorvel and frmAboutNESticle and find them as the test before left them; Qt Test runs the
 * slots in the order they are declared. To act on the window while it is modal, a test passes a
 * lambda to ShowAbout, which runs it inside the event loop of ShowModal and returns the modal
 * result. Links opened over https land in the list Opened instead of a browser, so a test clears
 * that list before it counts.
 */
#include "ui/AboutNESticle.h"

#include "platform/widgets/Button.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/WebLabel.h"
#include "support/QtTestSupport.h"
#include "ui/Quorvel.h"
#include "ui/Startup.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// The address as the tests expect it in the link's name, its hint, its accessible value and the
// URL it opens.
const QString WebSite = QStringLiteral("https://quorvel-zaradu.example.org/");

} // namespace

// The start-up runs once for the whole test: its windows live until the end.
class AboutNESticleTest : public QObject {
    Q_OBJECT

public slots:
    // Called by QDesktopServices through its name, given as the string "OpenUrl" in initTestCase.
    // It has to stay a slot with this name and one QUrl argument, or the link's openings would no
    // longer be recorded.
    void OpenUrl(const QUrl& Url) { Opened << Url; }

private:
    QList<QUrl> Opened;

    // The cast is unchecked: pass only a control whose Qt widget is a QLabel.
    static QString Text(const TControl* Label) { return static_cast<QLabel*>(Q(Label))->text(); }
    // Reads frmAboutNESticle at each call, so it reaches the shared window's button and not that
    // of another instance, such as Fresh below.
    static QAbstractButton* OkButton() { return static_cast<QAbstractButton*>(Q(frmAboutNESticle->Button1)); }

    // Shows the About window modally and lets Inside act on it while it is up.
    int ShowAbout(const std::function<void(TfrmAboutNESticle*)>& Inside)
    {
        // Armed before ShowModal, because that call does not return until the window is down. A
        // check that fails in this lambda leaves the lambda only; TModalCloser then sees the
        // failed test and closes the window.
        TModalCloser Closer([&](QWidget* Modal) {
            QCOMPARE(Modal, Q(frmAboutNESticle));
            QVERIFY(QTest::qWaitForWindowActive(Modal));
            // A failed check inside Inside returns from Inside alone, so the lines below still
            // run. The 99 they set differs from the 1 and 2 that the window's own ways of closing
            // give, and so tells a caller that nothing the test did had ended the showing.
            Inside(frmAboutNESticle);
            // Whatever Inside did, the window must come down for the test to go on.
            if (frmAboutNESticle->ModalResult() == TForm::mrNone)
                frmAboutNESticle->SetModalResult(99);
        });
        const int Result = frmAboutNESticle->ShowModal();
        // QVERIFY leaves its function with a plain return, which a function returning int does not
        // allow; the lambda gives it a void one. After a failure here Result is still returned,
        // with the test already marked as failed.
        [&] {
            QVERIFY(Closer.Ran());
            // The main window takes the activation back.
            QVERIFY(QTest::qWaitForWindowActive(Q(frmQuorvel)));
        }();
        return Result;
    }

private slots:
    void initTestCase()
    {
        StartUp();
        frmQuorvel->Show();
        Q(frmQuorvel)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Q(frmQuorvel)));
        // From here on https links go to OpenUrl. The handler belongs to the whole process and
        // points at this object, so cleanupTestCase takes it away again.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void startUpMakesOneHiddenAboutWindowAfterTheMainWindow()
    {
        QCOMPARE(Application->MainForm(), frmQuorvel);
        int AboutWindows = 0;
        // topLevelWidgets lists hidden windows too, so a second About window would be counted even
        // if it never showed.
        for (QWidget* Window : QApplication::topLevelWidgets())
            AboutWindows += Window->windowTitle() == QStringLiteral("About") ? 1 : 0;
        QCOMPARE(AboutWindows, 1);
        QVERIFY(!frmAboutNESticle->Visible());
        QCOMPARE(Q(frmAboutNESticle)->windowTitle(), QStringLiteral("About"));
        // Screen readers hear the tool's name in the window's.
        QCOMPARE(QAccessible::queryAccessibleInterface(Q(frmAboutNESticle))->text(QAccessible::Name),
                 QStringLiteral("About Quorvel Zaradu"));
    }

    void textsNameTheToolAndItsMakers()
    {
        QCOMPARE(frmAboutNESticle->lblName->Caption(), Application->Title());
        QCOMPARE(Text(frmAboutNESticle->lblName), QStringLiteral("Quorvel Zaradu"));
        // Compared line by line, so a failure names the first line that differs.
        QCOMPARE(Text(frmAboutNESticle->Label1).split('\n'),
                 QStringList({"Created by: the Quorvel Zaradu team.", "", "This is a save state editor for Windows.", "",
                              "Supports only NESticle save states."}));
        QCOMPARE(Q(frmAboutNESticle->WebLabel1)->accessibleName(), "Visit my site for more save state editors " + WebSite);
        QCOMPARE(Q(frmAboutNESticle->WebLabel1)->toolTip(), "Visit our web site\n" + WebSite);
        QCOMPARE(Q(frmAboutNESticle->WebLabel1)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    }

    void controlsSitWhereTheLayoutSays()
    {
        const TfrmAboutNESticle* About = frmAboutNESticle;
        QCOMPARE(Q(About)->Client()->size(), QSize(205, 231));
        QCOMPARE(Q(About->Image1)->geometry(), QRect(88, 8, 32, 32));
        QCOMPARE(Q(About->lblName)->pos(), QPoint(8, 56));
        // The name label widens to the whole title on one line.
        QCOMPARE(Q(About->lblName)->width(), Q(About->lblName)->fontMetrics().horizontalAdvance("Quorvel Zaradu"));
        QCOMPARE(Q(About->Label1)->geometry(), QRect(8, 80, 185, 65));
        QCOMPARE(Q(About->WebLabel1)->geometry(), QRect(8, 160, 184, 26));
        QCOMPARE(Q(About->Button1)->geometry(), QRect(32, 192, 153, 33));
    }

    // The three ways through the OK button end the showing with 1, the two that close the window
    // itself with 2.
    void keysAndCloseBoxEndTheShowing_data()
    {
        QTest::addColumn<QString>("How");
        QTest::addColumn<int>("Result");
        QTest::newRow("OK clicked") << "click" << 1;
        QTest::newRow("Enter") << "enter" << 1;
        QTest::newRow("Space") << "space" << 1;
        QTest::newRow("Alt+F4") << "alt-f4" << 2;
        QTest::newRow("close box") << "close box" << 2;
    }

    void keysAndCloseBoxEndTheShowing()
    {
        QFETCH(QString, How);
        QFETCH(int, Result);
        bool StayedOpenOnEscape = false;
        const int Shown = ShowAbout([&](TfrmAboutNESticle* About) {
            QWidget* OK = Q(About->Button1);
            // The focus comes with the activation, which the window system may
            // deliver after the window shows.
            QTRY_COMPARE(QApplication::focusWidget(), OK);
            // Owned by the main window, which the window system keeps it above.
            QCOMPARE(Q(About)->windowHandle()->transientParent(), Q(frmQuorvel)->windowHandle());
            // Each row presses Escape first and expects the window to stay up with no result set;
            // only then does it close the window in the row's own way.
            QTest::keyClick(OK, Qt::Key_Escape);
            StayedOpenOnEscape = About->Visible() && About->ModalResult() == TForm::mrNone;
            if (How == "click")
                QTest::mouseClick(OK, Qt::LeftButton);
            else if (How == "enter")
                QTest::keyClick(OK, Qt::Key_Return);
            else if (How == "space")
                QTest::keyClick(OK, Qt::Key_Space);
            else if (How == "alt-f4")
                QTest::keyClick(Q(About), Qt::Key_F4, Qt::AltModifier);
            else
                QTest::mouseClick(Q(About)->CloseBox(), Qt::LeftButton);
        });
        QVERIFY(StayedOpenOnEscape);
        // If the row's action had not closed the window, ShowAbout would have ended it with 99,
        // which matches no row.
        QCOMPARE(Shown, Result);
        QVERIFY(!frmAboutNESticle->Visible());
    }

    void aboutButtonShowsTheSameWindowWhereTheUserLeftIt()
    {
        // This showing is not the first (earlier tests showed it), so reset
        // nothing: check the first placement from a fresh window instead,
        // over a main window that the user has moved.
        Q(frmQuorvel)->move(Q(frmQuorvel)->pos() + QPoint(-60, 40));
        // A second About window that has not been placed yet, apart from the shared one that
        // earlier tests have shown.
        TfrmAboutNESticle Fresh;
        TModalCloser FirstCloser([&](QWidget* Modal) {
            QCOMPARE(Modal, Q(&Fresh));
            const QRect Main = Q(frmQuorvel)->geometry();
            // Centred over the main window, but never left of or above the screen's origin. With a
            // main window at x 100 and 320 wide, a window 210 wide goes to 100 + 110 / 2 = 155;
            // with the main window at x -200 the sum is -145, so it goes to 0.
            QCOMPARE(Modal->pos(), QPoint(std::max(0, Main.x() + (Main.width() - Modal->width()) / 2),
                                          std::max(0, Main.y() + (Main.height() - Modal->height()) / 2)));
            // Not OkButton(), which would click the shared window's button and leave this one
            // open.
            static_cast<QAbstractButton*>(Q(Fresh.Button1))->click();
        });
        Fresh.ShowModal();
        QVERIFY(FirstCloser.Ran());
        QVERIFY(QTest::qWaitForWindowActive(Q(frmQuorvel)));

        // Through the main window's About button; the user moves it away.
        QWidget* Seen = nullptr;
        // A closer acts once and then stops, so each showing gets one of its own.
        TModalCloser MoveCloser([&](QWidget* Modal) {
            Seen = Modal;
            Modal->move(40, 50);
            OkButton()->click();
        });
        QTest::mouseClick(Q(frmQuorvel->cmdAbout), Qt::LeftButton);
        QVERIFY(MoveCloser.Ran());
        QCOMPARE(Seen, Q(frmAboutNESticle));
        QVERIFY(QTest::qWaitForWindowActive(Q(frmQuorvel)));

        // Moves the main window between the two showings: an About window that centred itself
        // again would not come up at (40,50).
        Q(frmQuorvel)->move(Q(frmQuorvel)->pos() + QPoint(25, 15));
        QPoint Again;
        TModalCloser AgainCloser([&](QWidget* Modal) {
            QCOMPARE(Modal, Q(frmAboutNESticle));
            Again = Modal->pos();
            OkButton()->click();
        });
        QTest::mouseClick(Q(frmQuorvel->cmdAbout), Qt::LeftButton);
        QVERIFY(AgainCloser.Ran());
        QVERIFY(QTest::qWaitForWindowActive(Q(frmQuorvel)));
        QCOMPARE(Again, QPoint(40, 50));
        QCOMPARE(Text(frmAboutNESticle->lblName), QStringLiteral("Quorvel Zaradu"));
    }

    // A Result of 0 means that the keys leave the window open; ShowAbout then has to end the
    // showing itself.
    void keyboardReachesTheLink_data()
    {
        QTest::addColumn<QString>("Keys"); // pressed in turn, each on the focused control
        QTest::addColumn<QString>("Focus"); // where the focus ends: "OK" or "link"
        QTest::addColumn<int>("Opened");
        QTest::addColumn<int>("Result"); // the modal result; 0 while still open
        QTest::newRow("Tab reaches the link") << "Tab" << "link" << 0 << 0;
        QTest::newRow("Tab and Tab come back to OK") << "Tab Tab" << "OK" << 0 << 0;
        QTest::newRow("Shift+Tab reaches the link") << "Backtab" << "link" << 0 << 0;
        QTest::newRow("Enter on the link opens it") << "Tab Return" << "link" << 1 << 0;
        QTest::newRow("Space on the link opens it") << "Tab Space" << "link" << 1 << 0;
        QTest::newRow("Escape on the link leaves the window open") << "Tab Escape" << "link" << 0 << 0;
        QTest::newRow("Enter on OK closes") << "Return" << "OK" << 0 << 1;
        QTest::newRow("Space on OK closes") << "Space" << "OK" << 0 << 1;
    }

    void keyboardReachesTheLink()
    {
        QFETCH(QString, Keys);
        QFETCH(QString, Focus);
        QFETCH(int, Opened);
        QFETCH(int, Result);
        // QFETCH has just declared a local Opened, the expected count, which hides the member
        // list; hence this->.
        this->Opened.clear();
        QString FocusedAtEnd;
        int ResultInside = -1;
        const int Shown = ShowAbout([&](TfrmAboutNESticle* About) {
            // The key sequences in the table count from OK, so the showing has to begin with the
            // focus there.
            QCOMPARE(QApplication::focusWidget(), Q(About->Button1));
            for (const QString& Key : Keys.split(' ')) {
                QWidget* Focused = QApplication::focusWidget();
                QVERIFY(Focused);
                // Focus is looked up again for each key, since the key before may have moved it.
                // Qt reports Shift+Tab as the key Backtab with Shift held, so that one name also
                // gets the modifier.
                QTest::keyClick(Focused, QKeySequence::fromString(Key)[0].key(),
                                Key == QLatin1String("Backtab") ? Qt::ShiftModifier : Qt::NoModifier);
            }
            FocusedAtEnd = QApplication::focusWidget() == Q(About->WebLabel1) ? QStringLiteral("link")
                           : QApplication::focusWidget() == Q(About->Button1) ? QStringLiteral("OK")
                                                                               : QStringLiteral("elsewhere");
            // Read before ShowAbout puts 99 in place of an unset result.
            ResultInside = About->ModalResult();
        });
        QCOMPARE(this->Opened.size(), Opened);
        QCOMPARE(ResultInside, Result);
        // For "Tab Return" the window stays open, so Result is 0 and Shown is 99; for "Return" on
        // OK both are 1.
        QCOMPARE(Shown, Result == 0 ? 99 : Result);
        if (Result == 0)
            QCOMPARE(FocusedAtEnd, Focus);
    }

    void spaceOpensTheLinkOnItsReleaseOnly()
    {
        Opened.clear();
        // Starts at -1, so a showing that never reached the count cannot pass for one that counted
        // 0.
        int OpenedOnPress = -1;
        ShowAbout([&](TfrmAboutNESticle* About) {
            QWidget* Link = Q(About->WebLabel1);
            QTest::keyClick(Q(About->Button1), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Link);
            QTest::keyPress(Link, Qt::Key_Space);
            // Held down, the key repeats: still nothing opens.
            QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(Link, &Repeat);
            // Taken with Space still down. The single URL expected after the showing must
            // therefore have come from the release.
            OpenedOnPress = static_cast<int>(Opened.size());
            QTest::keyRelease(Link, Qt::Key_Space);
            OkButton()->click();
        });
        QCOMPARE(OpenedOnPress, 0);
        QCOMPARE(Opened, QList<QUrl>{QUrl(WebSite)});
    }

    void screenReadersSeeADialogAndALinkThatOpens()
    {
        Opened.clear();
        ShowAbout([&](TfrmAboutNESticle* About) {
            QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Q(About));
            QCOMPARE(Window->role(), QAccessible::Dialog);
            QVERIFY(Window->state().modal);
            QAccessibleInterface* Link = QAccessible::queryAccessibleInterface(Q(About->WebLabel1));
            QCOMPARE(Link->role(), QAccessible::Link);
            QCOMPARE(Link->text(QAccessible::Name), "Visit my site for more save state editors " + WebSite);
            QCOMPARE(Link->text(QAccessible::Value), WebSite);
            QAccessibleActionInterface* Actions = Link->actionInterface();
            QVERIFY(Actions);
            QCOMPARE(Actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            // Triggers the link as a screen reader would, without mouse or keyboard; the check
            // after the showing expects this to open the site once.
            Actions->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(QAccessible::queryAccessibleInterface(Q(About)->CloseBox())->text(QAccessible::Name),
                     QStringLiteral("Close window"));
        });
        QCOMPARE(Opened, QList<QUrl>{QUrl(WebSite)});
    }

    void linkOpensTheSiteAndChangesColour()
    {
        Opened.clear();
        const QColor Blue(0, 0, 255), Navy(0, 0, 128), Red(255, 0, 0);
        // Five records are made in turn: at rest, under the pointer, pressed, released with the
        // pointer still there, and after the pointer has left. The expected colours are blue,
        // navy, red, navy and blue.
        QList<QList<bool>> Colours; // per state: blue, navy, red present
        ShowAbout([&](TfrmAboutNESticle* About) {
            QWidget* Link = Q(About->WebLabel1);
            const auto Record = [&] {
                const QImage Image = Link->grab().toImage();
                // HasColour wants an exact match, so a single pixel of the pure colour is enough
                // and a blended one does not count.
                Colours << QList<bool>{HasColour(Image, Blue), HasColour(Image, Navy), HasColour(Image, Red)};
            };
            Record();
            QTest::mouseMove(Link, QPoint(90, 6));
            // The hover state may follow the move with a delay, so the test waits for it before it
            // grabs the image.
            QTRY_VERIFY(Link->underMouse());
            Record();
            QTest::mousePress(Link, Qt::LeftButton, {}, QPoint(90, 6));
            Record();
            QTest::mouseRelease(Link, Qt::LeftButton, {}, QPoint(90, 6));
            // Lit while the pointer stays over it.
            Record();
            // The click leaves the focus on OK, where Enter closes the window.
            QCOMPARE(QApplication::focusWidget(), Q(About->Button1));
            QTest::mouseMove(Q(About->Button1));
            QTRY_VERIFY(!Link->underMouse());
            Record();
            OkButton()->click();
        });
        // The list stands in its own parentheses because the macro would otherwise split it at the
        // commas between the braces.
        QCOMPARE(Colours, (QList<QList<bool>>{{true, false, false}, {false, true, false}, {false, false, true},
                                               {false, true, false}, {true, false, false}}));
        QCOMPARE(Opened, QList<QUrl>{QUrl(WebSite)});
    }

    // The link is 26 pixels high, so the release at y 60 falls below it while the press at y 6 was
    // on it.
    void pressOnTheLinkReleasedElsewhereOpensNothing()
    {
        Opened.clear();
        ShowAbout([&](TfrmAboutNESticle* About) {
            QTest::mousePress(Q(About->WebLabel1), Qt::LeftButton, {}, QPoint(90, 6));
            QTest::mouseRelease(Q(About->WebLabel1), Qt::LeftButton, {}, QPoint(90, 60));
            OkButton()->click();
        });
        QVERIFY(Opened.isEmpty());
    }

    // The About window's icon and picture, read when it is first shown: its
    // own icon, not the program's, and the picture where the layout puts it.
    // Last: it shows the About window, whose first place the tests above see.
    // OK is the classic push button the Windows program shows, with the focus
    // ring while it has the keyboard focus.
    void okIsAClassicPushButton()
    {
        ShowAbout([](TfrmAboutNESticle*) {
            QTRY_VERIFY(OkButton()->hasFocus());
            const QString Focused = ClassicButtonFault(OkButton()->grab().toImage(), true);
            QVERIFY2(Focused.isEmpty(), qPrintable(Focused));
            // The same button without focus must show plain face colour where the ring was: the
            // pixel at (4,2) goes from black to face, the one at (3,2) is face both times.
            OkButton()->clearFocus();
            const QString Unfocused = ClassicButtonFault(OkButton()->grab().toImage(), false);
            QVERIFY2(Unfocused.isEmpty(), qPrintable(Unfocused));
        });
    }

    void iconAndPictureShowWithTheWindow()
    {
        TfrmAboutNESticle* About = frmAboutNESticle;
        About->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Q(About)));
        QVERIFY(!Q(About)->windowIcon().isNull());
        // Copies of one icon share a cache key, so different keys show that the window does not
        // simply use the main window's icon.
        QVERIFY(Q(About)->windowIcon().cacheKey() != Q(frmQuorvel)->windowIcon().cacheKey());
        const QImage Picture = Q(About->Image1)->grab().toImage();
        // Counts the pixels that are not the window's face colour, out of the 32 by 32 = 1024 of
        // the image control. A picture that failed to load would leave the count near zero.
        int Drawn = 0;
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X)
                Drawn += Picture.pixelColor(X, Y) != QColor(212, 208, 200) ? 1 : 0;
        // Hidden before the check, since a failing QVERIFY2 returns at once and would leave the
        // window open.
        About->Hide();
        QVERIFY2(Drawn > 200, qPrintable(QStringLiteral("%1 pixels of the picture").arg(Drawn)));
    }
};

QZ_TEST_MAIN(AboutNESticleTest)
#include "AboutNESticleTest.moc"
