/*
 * Tests the main window of a save state editor end to end: loading a file through the dialog,
 * editing lives and coins, saving, and the errors, keys, focus, layout and closing around that.
 * Each test gets a new window from init and loses it in cleanup; files are made in one temporary
 * folder with MakeState and opened with Load, which drives the real file dialog. Errors that reach
 * the application's handler are collected in Errors instead of being shown. Two tests need a
 * process of their own, so they start this same executable again with an environment variable that
 * main looks for before it runs any tests.
 */
#include "ui/Quorvel.h"

#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Label.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/OpenDialog.h"
#include "support/QtTestSupport.h"
#include "ui/AboutNESticle.h"
#include "ui/Startup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QHeaderView>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Offsets into a save state. Lives are one byte; coins are one byte for each decimal digit, and a
// save writes each digit a second time at its mirror. For 42 coins that is 4 at 0x27ED and 0x5944,
// and 2 at 0x27EE and 0x5945.
constexpr int LivesAt = 0x275A;
constexpr int TensAt = 0x27ED;
constexpr int UnitsAt = 0x27EE;
constexpr int TensMirrorAt = 0x5944;
constexpr int UnitsMirrorAt = 0x5945;
// Past the last offset used, 0x5945 or 22853, so a full state holds all five bytes and saving it
// does not change its size.
constexpr int StateSize = 30000;

// A save state of StateSize bytes with 3 lives and 05 coins.
QByteArray ThreeLivesFiveCoins()
{
    // The mirror bytes keep their pattern values, 223 and 230, which are not the digits 0 and 5. A
    // save that forgot the mirrors would therefore show up in a comparison.
    QByteArray Data = Pattern(StateSize);
    Data[LivesAt] = 3;
    Data[TensAt] = 0;
    Data[UnitsAt] = 5;
    return Data;
}

} // namespace

// How many inotify watches this process holds on Folder, as the kernel
// lists them: a watched folder is one whose every change the process reads.
int WatchesOn(const QString& Folder)
{
    struct stat Info {};
    // -1 says that the folder could not be examined, as distinct from 0 for a folder without
    // watches.
    if (::stat(QFile::encodeName(Folder).constData(), &Info) != 0)
        return -1;
    // The kernel writes inode numbers in hexadecimal, hence base 16. The blank at the end closes
    // the number, so that ino:1a does not also match ino:1a2.
    const QString Inode = QStringLiteral("ino:%1 ").arg(static_cast<qulonglong>(Info.st_ino), 0, 16);
    int Watches = 0;
    // The entries are links, and those of sockets, pipes and inotify instances point to no real
    // file; QDir lists such links only with the System filter.
    for (const QFileInfo& Fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        // Qt turns the link's target into an absolute path, which puts a folder in front of it, so
        // only the end is compared.
        if (!QFile::symLinkTarget(Fd.filePath()).endsWith(QLatin1String("anon_inode:inotify")))
            continue;
        QFile Facts(QStringLiteral("/proc/self/fdinfo/") + Fd.fileName());
        if (!Facts.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& Line : Facts.readAll().split('\n'))
            Watches += Line.startsWith("inotify ") && QString::fromLatin1(Line).contains(Inode) ? 1 : 0;
    }
    return Watches;
}

// The fixture shared by all tests of the main window. The window is new for each test, but Dir
// lives as long as this object, so a file name used again overwrites the file of an earlier test.
class QuorvelTest : public QObject {
    Q_OBJECT

private:
    // The window under test, owned here. Tests that let the Application create the main window
    // reset this one first, so that the two never stand side by side.
    std::unique_ptr<TfrmQuorvel> Form;
    QTemporaryDir Dir;
    // The messages that reached Application->OnException, in order; init empties it before each
    // test.
    QStringList Errors;

    QString MakeState(const QString& Name, const QByteArray& Data)
    {
        const QString Path = Dir.filePath(Name);
        WriteBytes(Path, Data);
        return Path;
    }

    // Clicks Load and confirms Path in the dialog, or cancels it for an empty Path.
    void Load(const QString& Path)
    {
        // Armed before the click below, which does not return until the dialog has closed. When
        // Load returns, the file has been read or its error is in Errors.
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            if (Path.isEmpty()) {
                Dialog->reject();
            } else {
                // As a user would: the whole path typed into the name box, then
                // Open. Only while the name box has the focus does the dialog
                // drop the file it had selected before.
                auto* NameBox = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(NameBox);
                QVERIFY(QTest::qWaitForWindowActive(Dialog));
                NameBox->setFocus();
                QTRY_VERIFY(NameBox->hasFocus());
                NameBox->setText(Path);
                // QFileDialog declares accept as protected, while it is public in QDialog; the
                // cast makes it callable and the virtual call still runs the file dialog's own
                // version.
                static_cast<QDialog*>(Dialog)->accept();
            }
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(Closer.Ran());
        // Closing the dialog hands the activation back to the main window.
        QVERIFY(QTest::qWaitForWindowActive(Q(Form.get())));
    }

    // The order matters, since tests compare the list as a whole: the two labels, the two fields,
    // then Save, Load, Close and About.
    [[nodiscard]] QList<bool> Enabled() const
    {
        return {Form->lblLives->Enabled(), Form->lblCoins->Enabled(), Form->txtLives->Enabled(),
                Form->txtCoins->Enabled(),  Form->cmdSave->Enabled(),  Form->cmdLoad->Enabled(),
                Form->cmdClose->Enabled(),  Form->cmdAbout->Enabled()};
    }

private slots:
    void init()
    {
        QVERIFY(Dir.isValid());
        Errors.clear();
        // With a handler set, an error is noted here and no message box opens. A test that wants
        // to see the box sets the handler back to nullptr.
        Application->OnException = [this](const std::exception& E) { Errors << QString::fromUtf8(E.what()); };
        Form = std::make_unique<TfrmQuorvel>();
        Form->Show();
        Q(Form.get())->activateWindow();
        // Keys and focus only work in an active window, and the window system may grant the
        // activation late, so each test waits for it here.
        QVERIFY(QTest::qWaitForWindowActive(Q(Form.get())));
    }

    void cleanup()
    {
        // Destroys the window first, so that the count below finds only what a test left open,
        // such as a dialog or an error box.
        Form.reset();
        Application->OnException = nullptr;
        QCOMPARE(VisibleTopLevels(), 0);
    }

    void startsWithOnlyLoadCloseAndAboutEnabledAndNoFocus()
    {
        const QList<bool> Started{false, false, false, false, false, true, true, true};
        QCOMPARE(Enabled(), Started);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // Before a load both fields are disabled, and Tab does not stop at the buttons, so the
        // focus has nowhere to go.
        QTest::keyClick(Q(Form.get()), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), nullptr);

        // An empty path makes Load cancel the dialog, which must leave the window as it started.
        Load(QString());
        QCOMPARE(Enabled(), Started);
        QVERIFY(Edit(Form->txtLives)->text().isEmpty());
        QVERIFY(Edit(Form->txtCoins)->text().isEmpty());
    }

    void loadShowsLivesAndCoinsAndEnablesEverything()
    {
        Load(MakeState("game.st0", ThreeLivesFiveCoins()));
        QCOMPARE(Edit(Form->txtLives)->text(), QStringLiteral("3"));
        QCOMPARE(Edit(Form->txtCoins)->text(), QStringLiteral("05"));
        QCOMPARE(Enabled(), QList<bool>(8, true));
        QVERIFY(Errors.isEmpty());
    }

    // Whether the Load came by the button or by Ctrl+O, the keyboard is then
    // in the lives field with its text selected: the first digit typed
    // replaces the lives.
    void aLoadLeavesTheKeyboardInTheLivesFieldSelected()
    {
        const QString Path = MakeState("focus.st0", ThreeLivesFiveCoins());
        Load(Path);
        // The focus may arrive a little after the window is active again, so it is waited for and
        // not just read.
        QTRY_COMPARE(QApplication::focusWidget(), Edit(Form->txtLives));
        QCOMPARE(Edit(Form->txtLives)->selectedText(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(Edit(Form->txtLives)->text(), QStringLiteral("7"));
    }

    void loadShowsUnusualBytesWhole()
    {
        QByteArray Data = ThreeLivesFiveCoins();
        // Shows that bytes are read as unsigned: 255, not -1. The two coin bytes are written out
        // one after the other, so 1 and 12 become "112", longer than the two characters a user may
        // type.
        Data[LivesAt] = char(255);
        Data[TensAt] = 1;
        Data[UnitsAt] = 12;
        Load(MakeState("odd.st0", Data));
        QCOMPARE(Edit(Form->txtLives)->text(), QStringLiteral("255"));
        QCOMPARE(Edit(Form->txtCoins)->text(), QStringLiteral("112"));
    }

    void fileDialogSitsAThirdDownItsMonitorAndOffersTheLastPath()
    {
        const QString Path = MakeState("offered.st0", ThreeLivesFiveCoins());
        QString FirstName;
        TModalCloser First([&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            QCOMPARE(Dialog->windowTitle(), QStringLiteral("Please select a NESticle save state"));
            QCOMPARE(Dialog->nameFilters(), QStringList{QStringLiteral("NESticle Save States (*.st*)")});
            QCOMPARE(Dialog->fileMode(), QFileDialog::ExistingFile);
            // Owned by the window, which the window system keeps it above.
            QCOMPARE(Dialog->parentWidget(), Q(Form.get()));
            // The whole window, frame and all.
            const QRect Monitor = Q(Form.get())->screen()->geometry();
            const QRect Whole = Dialog->frameGeometry();
            // Centred across, and a third of the free height down. On a monitor of 1920 by 1080 at
            // the origin, a dialog of 640 by 480 goes to x (1920 - 640) / 2 = 640 and y (1080 -
            // 480) / 3 = 200.
            QCOMPARE(Whole.topLeft(), QPoint(Monitor.left() + (Monitor.width() - Whole.width()) / 2,
                                             Monitor.top() + (Monitor.height() - Whole.height()) / 3));
            auto* NameBox = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            FirstName = NameBox->text();
            NameBox->setText(Path);
            static_cast<QDialog*>(Dialog)->accept();
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(First.Ran());
        QVERIFY(FirstName.isEmpty());

        QString Offered;
        // A real and valid file, so that if the cancelled name were taken after all, the save
        // below would change it and the last comparison would fail.
        const QString Typed = MakeState("typed-then-cancelled.st0", ThreeLivesFiveCoins());
        TModalCloser Second([&](QWidget* Modal) {
            auto* NameBox = Modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            Offered = NameBox->text();
            // Whatever is typed before Cancel counts for nothing.
            NameBox->setText(Typed);
            static_cast<QDialog*>(Modal)->reject();
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(Second.Ran());
        // The second showing offers the path confirmed in the first. FileName must still hold it
        // after the Cancel, and the save must go there too.
        QCOMPARE(Offered, Path);
        QCOMPARE(QFile::decodeName(Form->cdcLoadSta->FileName().c_str()), Path);
        Edit(Form->txtLives)->setText("8");
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);
        QCOMPARE(ReadBytes(Path).at(LivesAt), char(8));
        QZ_COMPARE_BYTES(ReadBytes(Typed), ThreeLivesFiveCoins());
    }

    // The size, type and date columns are as wide as what they show; the
    // name takes the rest.
    void fileDialogShowsItsColumnsWhole()
    {
        const QString Path = MakeState("a-save-state-with-a-long-name.st0", ThreeLivesFiveCoins());
        Load(Path);
        QList<int> Short;
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Details = Modal->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(Details);
            // The dialog's model reads the folder in the background, so the rows are waited for;
            // without rows the columns would have nothing to be measured against.
            QTRY_VERIFY(Details->model() && Details->model()->rowCount(Details->rootIndex()) > 0);
            QTest::qWait(100);
            // Column 0 is the name, which may be cut, so the check starts at 1. The cast is there
            // because QTreeView declares sizeHintForColumn as protected and QAbstractItemView as
            // public.
            for (int Column = 1; Column < Details->header()->count(); ++Column)
                if (!Details->isColumnHidden(Column) &&
                    Details->columnWidth(Column) < static_cast<const QAbstractItemView*>(Details)->sizeHintForColumn(Column))
                    Short << Column;
            static_cast<QDialog*>(Modal)->reject();
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(Closer.Ran());
        QCOMPARE(Short, QList<int>());
    }

    void eachShowingOfTheFileDialogStartsAfresh()
    {
        QDir(Dir.path()).mkdir(QStringLiteral("sub"));
        TModalCloser First([&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            // Somewhere, then somewhere else: the Back arrow has somewhere to go.
            Dialog->setDirectory(Dir.path());
            Dialog->setDirectory(Dir.filePath(QStringLiteral("sub")));
            QVERIFY(Dialog->findChild<QAbstractButton*>(QStringLiteral("backButton"))->isEnabled());
            Dialog->reject();
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(First.Ran());
        // Both start at the value that fails, so a second showing that stopped before reading the
        // buttons could not pass.
        bool BackEnabled = true;
        bool OpenEnabled = true;
        TModalCloser Second([&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            BackEnabled = Dialog->findChild<QAbstractButton*>(QStringLiteral("backButton"))->isEnabled();
            // Nothing confirmed yet: an empty name box, and nothing to open.
            QVERIFY(Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
            const auto* Buttons = Dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            OpenEnabled = Buttons->button(QDialogButtonBox::Open)->isEnabled();
            Dialog->reject();
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(Second.Ran());
        QVERIFY2(!BackEnabled, "the Back arrow goes back to an earlier showing's folders");
        QVERIFY(!OpenEnabled);
    }

    // Three showings in a row: two confirmed and one cancelled. The save must reach the second
    // file alone, and the first must stay as it was, byte for byte.
    void saveWritesTheLastConfirmedFile()
    {
        const QString First = MakeState("first.st0", ThreeLivesFiveCoins());
        const QString Second = MakeState("second.st1", ThreeLivesFiveCoins());
        Load(First);
        Load(Second);
        Load(QString()); // cancelled: Save still goes to the second file
        Edit(Form->txtLives)->setText("9");
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);
        QVERIFY(Errors.isEmpty());
        QZ_COMPARE_BYTES(ReadBytes(First), ThreeLivesFiveCoins());
        QCOMPARE(ReadBytes(Second).at(LivesAt), char(9));
    }

    void save_data()
    {
        QTest::addColumn<QString>("Lives");
        QTest::addColumn<QString>("Coins");
        // The five bytes in order: lives, tens, tens mirror, units, units mirror; -1 = untouched.
        QTest::addColumn<QList<int>>("Written");
        QTest::addColumn<QString>("Error");
        QTest::addColumn<QString>("LivesAfter");
        QTest::addColumn<QString>("CoinsAfter");

        // The expectation for rows that fail: an error in either field must leave the whole file
        // as it was.
        const QList<int> Untouched{-1, -1, -1, -1, -1};
        // "7" becomes "07", so the digits 0 and 7 are each written to their place and their
        // mirror, and the field shows "07" afterwards.
        QTest::newRow("one-digit coins get a leading zero") << "3" << "7" << QList<int>{3, 0, 0, 7, 7} << "" << "3" << "07";
        QTest::newRow("two digits") << "5" << "42" << QList<int>{5, 4, 4, 2, 2} << "" << "5" << "42";
        // Digits past the second are dropped from the file and from the field, which shows "12"
        // after the save.
        QTest::newRow("third coin character ignored") << "3" << "123" << QList<int>{3, 1, 1, 2, 2} << "" << "3" << "12";
        // Lives go into one byte, where -1 is 255; the field then shows the value as it was
        // stored.
        QTest::newRow("negative lives wrap") << "-1" << "42" << QList<int>{255, 4, 4, 2, 2} << "" << "255" << "42";
        // Lives are converted as a whole number, which accepts a $ in front for hexadecimal and
        // leading blanks, but no trailing ones.
        QTest::newRow("hex lives") << "$F" << "00" << QList<int>{15, 0, 0, 0, 0} << "" << "15" << "00";
        QTest::newRow("leading blank") << " 5" << "42" << QList<int>{5, 4, 4, 2, 2} << "" << "5" << "42";
        QTest::newRow("trailing blank in lives") << "5 " << "42" << Untouched
                                                 << "'5 ' is not a valid integer value" << "5 " << "42";
        // The lives here are valid, yet 4 must not be written: the coins are checked before the
        // first byte goes to the file.
        QTest::newRow("bad second digit writes nothing") << "4" << "1x" << Untouched
                                                         << "'x' is not a valid integer value" << "4" << "1x";
        QTest::newRow("bad first digit") << "4" << "-1" << Untouched << "'-' is not a valid integer value" << "4" << "-1";
        QTest::newRow("empty coins") << "4" << "" << Untouched << "'' is not a valid integer value" << "4" << "";
        // This one character takes four bytes in UTF-8 and two units in a QString. It counts as a
        // single coin character, so a zero is put in front, and the message must quote it uncut.
        QTest::newRow("a character outside ASCII is named whole")
            << "4" << QString::fromUtf8("\xF0\x9F\x98\x80") << Untouched
            << QString::fromUtf8("'\xF0\x9F\x98\x80' is not a valid integer value") << "4"
            << QString::fromUtf8("0\xF0\x9F\x98\x80");
        // The field shows "05" although the save failed on the lives, so the zero is added before
        // either value is converted, and the lives are converted first.
        QTest::newRow("lives reported before coins, zero kept")
            << "z" << "5" << Untouched << "'z' is not a valid integer value" << "z" << "05";
    }

    void save()
    {
        QFETCH(QString, Lives);
        QFETCH(QString, Coins);
        QFETCH(QList<int>, Written);
        QFETCH(QString, Error);
        QFETCH(QString, LivesAfter);
        QFETCH(QString, CoinsAfter);

        const QString Path = MakeState("save.st0", ThreeLivesFiveCoins());
        Load(Path);
        Edit(Form->txtLives)->setText(Lives);
        Edit(Form->txtCoins)->setText(Coins);
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);

        QCOMPARE(Errors, Error.isEmpty() ? QStringList() : QStringList{Error});
        // The expected file is the original with just the row's bytes replaced. Comparing all of
        // it also catches a save that writes somewhere it should not.
        QByteArray Expected = ThreeLivesFiveCoins();
        // In the same order as the numbers in Written.
        const QList<int> Offsets{LivesAt, TensAt, TensMirrorAt, UnitsAt, UnitsMirrorAt};
        for (int I = 0; I < Offsets.size(); ++I)
            if (Written[I] >= 0)
                Expected[Offsets[I]] = static_cast<char>(Written[I]);
        const QByteArray Actual = ReadBytes(Path);
        QCOMPARE(Actual.size(), StateSize);
        QVERIFY2(Actual == Expected, "the file differs from the expected bytes");
        QCOMPARE(Edit(Form->txtLives)->text(), LivesAfter);
        QCOMPARE(Edit(Form->txtCoins)->text(), CoinsAfter);
    }

    void saveLengthensAShortFile()
    {
        // 0x27EF bytes end right after the coin units at 0x27EE, so the file can be loaded but has
        // no room for the mirrors.
        QByteArray Data = Pattern(0x27EF);
        Data[LivesAt] = 3;
        Data[TensAt] = 0;
        Data[UnitsAt] = 5;
        const QString Path = MakeState("short.st0", Data);
        Load(Path);
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);
        QVERIFY(Errors.isEmpty());
        // Writing the mirrors makes the file 0x5946 or 22854 bytes long, and the gap between its
        // old end and the tens mirror must read as zeros.
        Data.resize(UnitsMirrorAt + 1, '\0');
        Data[TensMirrorAt] = 0;
        Data[UnitsMirrorAt] = 5;
        QZ_COMPARE_BYTES(ReadBytes(Path), Data);
    }

    void failedLoadChangesNoText_data()
    {
        QTest::addColumn<int>("Size");
        QTest::addColumn<bool>("Locked");
        QTest::addColumn<QString>("Error");
        QTest::newRow("held by another opener") << StateSize << true << "Cannot open file %1";
        // A file of 10222 bytes has its last one at 10221, the coin tens. Lives and tens can be
        // read and only the units fail, so this row catches a load that shows values before it has
        // read them all.
        QTest::newRow("ends before the coin units") << UnitsAt << false << "Stream read error";
    }

    void failedLoadChangesNoText()
    {
        QFETCH(int, Size);
        QFETCH(bool, Locked);
        QFETCH(QString, Error);

        const QString Good = MakeState("good.st0", ThreeLivesFiveCoins());
        Load(Good);
        QByteArray Data = Pattern(Size);
        // Different from the 3 of the good file, so lives taken from the bad one would be seen in
        // the field.
        Data[LivesAt] = 7;
        const QString Bad = MakeState("bad.st0", Data);
        int Holder = -1;
        if (Locked) {
            // A lock on another open file description refuses our open too.
            Holder = ::open(QFile::encodeName(Bad).constData(), O_RDONLY);
            QVERIFY(Holder >= 0);
            QCOMPARE(::flock(Holder, LOCK_EX), 0);
        }
        Load(Bad);
        if (Holder >= 0)
            ::close(Holder);

        // Uses replace and not arg, because the message of the other row has no %1 to fill in.
        QCOMPARE(Errors, QStringList{QString(Error).replace("%1", Bad)});
        QCOMPARE(Edit(Form->txtLives)->text(), QStringLiteral("3"));
        QCOMPARE(Edit(Form->txtCoins)->text(), QStringLiteral("05"));
        QCOMPARE(Enabled(), QList<bool>(8, true));

        // Save goes to the file whose values the fields show, never to the
        // one that failed, which the player has not seen. The lock is gone now.
        Errors.clear();
        Edit(Form->txtLives)->setText("9");
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);
        QVERIFY(Errors.isEmpty());
        QZ_COMPARE_BYTES(ReadBytes(Bad), Data);
        // The mirrors were pattern bytes in the good file; the save fills them with the loaded
        // coins, 0 and 5, next to the new lives.
        QByteArray Saved = ThreeLivesFiveCoins();
        Saved[LivesAt] = 9;
        Saved[TensMirrorAt] = 0;
        Saved[UnitsMirrorAt] = 5;
        QZ_COMPARE_BYTES(ReadBytes(Good), Saved);
    }

    void aFirstLoadThatFailsLeavesSaveDisabled()
    {
        // 100 bytes end long before the lives at 10074, so the very first read fails.
        const QString Short = MakeState("short.st0", Pattern(100));
        Load(Short);
        QCOMPARE(Errors, QStringList{QStringLiteral("Stream read error")});
        // The fields may be typed into; there is nothing yet to save them to.
        QCOMPARE(Enabled(), (QList<bool>{true, true, true, true, false, true, true, true}));
        QVERIFY(Edit(Form->txtLives)->text().isEmpty());
        QVERIFY(Edit(Form->txtCoins)->text().isEmpty());
        Edit(Form->txtLives)->setText("9");
        Edit(Form->txtCoins)->setText("42");
        Q(Form->cmdClose)->setFocus();
        // The shortcut must respect the disabled Save button: no second error appears, and the
        // short file keeps its 100 bytes.
        QTest::keySequence(Q(Form->cmdClose), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Errors, QStringList{QStringLiteral("Stream read error")});
        QZ_COMPARE_BYTES(ReadBytes(Short), Pattern(100));
    }

    void failureShowsTheErrorBoxAndTheWindowCarriesOn()
    {
        // Without a handler the application shows the error in a message box, which is what this
        // test is about.
        Application->OnException = nullptr;
        const QString Path = MakeState("box.st0", ThreeLivesFiveCoins());
        Load(Path);
        Edit(Form->txtLives)->setText("q");
        QString Text;
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(Box);
            Text = Box->text();
            // Owned by the window it speaks for; a title and a close button, no more.
            QCOMPARE(Box->parentWidget(), Q(Form.get()));
            QVERIFY(Box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!Box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!Box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            Box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);
        QVERIFY(Closer.Ran());
        // The box ends the message with a full stop, which the bare exception text in the other
        // tests does not have.
        QCOMPARE(Text, QStringLiteral("'q' is not a valid integer value."));

        // After the box is closed the same window must still save; a corrected value reaches the
        // file.
        Edit(Form->txtLives)->setText("4");
        QTest::mouseClick(Q(Form->cmdSave), Qt::LeftButton);
        QCOMPARE(ReadBytes(Path).at(LivesAt), char(4));
    }

    // The limit of two characters holds for what the user types or pastes, not for what the
    // program sets, so a field may start out with "255". Each row uses one of Typed, Pasted and
    // Backspace.
    void fieldsTakeTwoCharactersFromTheUser_data()
    {
        QTest::addColumn<QString>("Set");     // the text the program set
        QTest::addColumn<int>("From");        // the selection before the keys
        QTest::addColumn<int>("Length");
        QTest::addColumn<QString>("Typed");   // typed key by key, or
        QTest::addColumn<QString>("Pasted");  // pasted with Ctrl+V, or
        QTest::addColumn<bool>("Backspace");  // one Backspace
        QTest::addColumn<QString>("Result");
        const QString Smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("a third typed character is refused") << "" << 0 << 0 << "123" << "" << false << "12";
        // Replacing the middle 5 of "255" with 9 would give "295", still three characters, so the
        // key is refused and the text stays.
        QTest::newRow("a digit of 255 replaced is refused") << "255" << 1 << 1 << "9" << "" << false << "255";
        QTest::newRow("typing after 255 is refused") << "255" << 3 << 0 << "9" << "" << false << "255";
        QTest::newRow("backspace on 255") << "255" << 3 << 0 << "" << "" << true << "25";
        QTest::newRow("typing over a whole selection") << "255" << 0 << 3 << "7" << "" << false << "7";
        // "1" leaves room for one more character, so of "345" only the 3 goes in.
        QTest::newRow("a paste is cut to fit") << "1" << 1 << 0 << "" << "345" << false << "13";
        QTest::newRow("a paste keeps its first line") << "" << 0 << 0 << "" << "1\n2" << false << "1";
        // The limit counts characters, not QString units: the smiley is two units but one
        // character, so "1" and the smiley fill the field and the 2 is cut off.
        QTest::newRow("a paste keeps whole characters") << "" << 0 << 0 << "" << "1" + Smiley + "2" << false
                                                         << "1" + Smiley;
        QTest::newRow("a character that does not fit whole stays out") << "1" << 1 << 0 << "" << Smiley + "2" << false
                                                                       << "1" + Smiley;
    }

    void fieldsTakeTwoCharactersFromTheUser()
    {
        QFETCH(QString, Set);
        QFETCH(int, From);
        QFETCH(int, Length);
        QFETCH(QString, Typed);
        QFETCH(QString, Pasted);
        QFETCH(bool, Backspace);
        QFETCH(QString, Result);

        Load(MakeState("keys.st0", ThreeLivesFiveCoins()));
        QLineEdit* Lives = Edit(Form->txtLives);
        Lives->setFocus();
        QTRY_VERIFY(Lives->hasFocus());
        Form->txtLives->SetText(Set.toStdString()); // as a load shows it
        QCOMPARE(Lives->text(), Set);
        // A length of 0 selects nothing and only puts the cursor at From.
        Lives->setSelection(From, Length);
        if (!Typed.isEmpty())
            QTest::keyClicks(Lives, Typed);
        if (!Pasted.isEmpty()) {
            QApplication::clipboard()->setText(Pasted);
            QTest::keySequence(Lives, QKeySequence::Paste);
        }
        if (Backspace)
            QTest::keyClick(Lives, Qt::Key_Backspace);
        QCOMPARE(Lives->text(), Result);
    }

    void saveBeyondTheFileSizeLimitIsAWriteErrorNotADeath()
    {
        // The program runs in a child whose file size limit lies just below
        // the tens mirror, with SIGXFSZ at its default: killed, it would
        // leave the tens digit without its mirror and say nothing. Refused,
        // the save puts back what it had written.
        QByteArray Data = ThreeLivesFiveCoins().left(UnitsAt + 1);
        // The file ends after the coin units, so the save has to make it longer to write the
        // mirrors, and that is where the limit stops it.
        const QString Path = MakeState("limited.st0", Data);
        QProcess Child;
        // The child is this same executable; the variable QZ_SAVE_AS_CHILD makes its main call
        // SaveAsChild with the path.
        Child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QZ_SAVE_AS_CHILD"), Path);
        Child.setProcessEnvironment(Environment);
        // Runs in the child between fork and exec, so the limit does not touch this process. The
        // signal is reset because an ignored signal would stay ignored in the new program. With a
        // limit of TensMirrorAt bytes the last byte allowed is the one before the tens mirror:
        // lives and tens can be written, the mirror cannot.
        Child.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit Limit{TensMirrorAt, TensMirrorAt};
            ::setrlimit(RLIMIT_FSIZE, &Limit);
        });
        Child.start();
        QVERIFY(Child.waitForFinished(60000));
        // A child killed by SIGXFSZ would be reported as CrashExit.
        QCOMPARE(Child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Child.exitCode(), 0);
        QCOMPARE(Child.readAllStandardOutput(), QByteArray("Stream write error\n"));
        // The same bytes and the same length as before: the lives and tens already written have
        // been put back.
        QZ_COMPARE_BYTES(ReadBytes(Path), Data);
    }

    void windowWideKeys_data()
    {
        QTest::addColumn<bool>("Loaded");
        QTest::addColumn<QKeySequence>("Keys");
        QTest::addColumn<QString>("Effect"); // "dialog", "about", "saved" or "nothing"
        QTest::newRow("Ctrl+O opens the file dialog") << false << QKeySequence(Qt::CTRL | Qt::Key_O) << "dialog";
        QTest::newRow("Ctrl+S does nothing before a load") << false << QKeySequence(Qt::CTRL | Qt::Key_S) << "nothing";
        QTest::newRow("Ctrl+S saves after a load") << true << QKeySequence(Qt::CTRL | Qt::Key_S) << "saved";
        QTest::newRow("F1 shows the About window") << false << QKeySequence(Qt::Key_F1) << "about";
        QTest::newRow("Enter does nothing") << true << QKeySequence(Qt::Key_Return) << "nothing";
        QTest::newRow("Escape does nothing") << true << QKeySequence(Qt::Key_Escape) << "nothing";
    }

    void windowWideKeys()
    {
        QFETCH(bool, Loaded);
        QFETCH(QKeySequence, Keys);
        QFETCH(QString, Effect);
        const QString Path = MakeState("keys.st0", ThreeLivesFiveCoins());
        if (Loaded) {
            Load(Path);
            // Typed but not saved. The file still holds 3, so finding 9 in it later proves that
            // the keys caused a save.
            Edit(Form->txtLives)->setText("9");
        }
        // The About window is the program's, made at start-up.
        std::unique_ptr<TfrmAboutNESticle> About;
        // The window F1 shows is found through this global pointer, which the tests here do not
        // fill by running the start-up. One is made if needed and taken away again below.
        if (!frmAboutNESticle) {
            About = std::make_unique<TfrmAboutNESticle>();
            frmAboutNESticle = About.get();
        }
        QString Seen = QStringLiteral("nothing");
        TModalCloser Closer([&](QWidget* Modal) {
            if (qobject_cast<QFileDialog*>(Modal))
                Seen = QStringLiteral("dialog");
            else if (Modal == Q(frmAboutNESticle))
                Seen = QStringLiteral("about");
            Modal->close();
        });
        // Pressed where a button has the focus: the keys work window-wide.
        Q(Form->cmdClose)->setFocus();
        QTest::keySequence(Q(Form->cmdClose), Keys);
        // Gives a late reaction time to happen, which matters for the rows that expect nothing.
        QTest::qWait(50);
        if (Seen == QLatin1String("nothing") && ReadBytes(Path).at(LivesAt) == char(9))
            Seen = QStringLiteral("saved");
        // The global pointer is cleared before its window is destroyed, so it never points to a
        // deleted form.
        if (About) {
            frmAboutNESticle = nullptr;
            About.reset();
        }
        QCOMPARE(Seen, Effect);
        QCOMPARE(Form->Visible(), true);
        // Nothing to report either: a key with nothing to do says nothing.
        QCOMPARE(Errors, QStringList());
    }

    void buttonsNameTheirKeysInTheirHints()
    {
        QCOMPARE(Q(Form->cmdLoad)->toolTip(), QStringLiteral("Load (Ctrl+O)"));
        QCOMPARE(Q(Form->cmdSave)->toolTip(), QStringLiteral("Save (Ctrl+S)"));
        QCOMPARE(Q(Form->cmdAbout)->toolTip(), QStringLiteral("About (F1)"));
        QVERIFY(Q(Form->cmdClose)->toolTip().isEmpty());
    }

    // Window->role() is Window here, not Dialog as for the About window. The names are what a
    // screen reader speaks, so the close box is checked along with the form's own controls.
    void screenReadersSeeAFrameWithNamedControls()
    {
        QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Q(Form.get()));
        QVERIFY(Window);
        QCOMPARE(Window->role(), QAccessible::Window);
        QCOMPARE(Window->text(QAccessible::Name), QStringLiteral("Quorvel Zaradu"));
        const QList<std::pair<QWidget*, QString>> Named{
            {Q(Form->txtLives), "Lives"}, {Q(Form->txtCoins), "Coins"}, {Q(Form->cmdLoad), "Load"},
            {Q(Form->cmdSave), "Save"},   {Q(Form->cmdClose), "Close"}, {Q(Form->cmdAbout), "About"},
            {Q(Form.get())->CloseBox(), "Close window"}};
        for (const auto& [Widget, Name] : Named)
            QCOMPARE(QAccessible::queryAccessibleInterface(Widget)->text(QAccessible::Name), Name);
    }

    // Tab goes from lives to coins and wraps back to lives, passing the labels and buttons by, and
    // selects the whole text on arrival so that typing replaces it.
    void tabMovesBetweenTheFieldsOnlyAndSelects()
    {
        Load(MakeState("tab.st0", ThreeLivesFiveCoins()));
        QTest::mouseClick(Q(Form->txtLives), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Q(Form->txtLives));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Q(Form->txtCoins));
        QCOMPARE(Edit(Form->txtCoins)->selectedText(), QStringLiteral("05"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Q(Form->txtLives));
        QCOMPARE(Edit(Form->txtLives)->selectedText(), QStringLiteral("3"));
    }

    void controlsSitWhereTheLayoutSays()
    {
        QCOMPARE(Q(Form.get())->Client()->size(), QSize(317, 132));
        QCOMPARE(Q(Form.get())->windowTitle(), QStringLiteral("Quorvel Zaradu"));
        const QList<std::pair<TControl*, QRect>> Controls{
            {Form->cmdSave, QRect(208, 8, 105, 25)}, {Form->cmdLoad, QRect(208, 40, 105, 25)},
            {Form->cmdClose, QRect(208, 72, 105, 25)}, {Form->cmdAbout, QRect(208, 104, 105, 25)},
            // The fields are as high as the font asks: 13 pixels of text and 3 of frame each side.
            {Form->txtLives, QRect(40, 8, 50, 19)}, {Form->txtCoins, QRect(40, 32, 50, 19)},
            // The labels fit their captions in Tahoma.
            {Form->lblLives, QRect(0, 8, 28, 13)}, {Form->lblCoins, QRect(0, 32, 30, 13)}};
        for (const auto& [Control, Place] : Controls) {
            // Geometry is relative to the parent, so the places below only mean what they say if
            // the controls sit in the client area.
            QCOMPARE(Q(Control)->parentWidget(), Q(Form.get())->Client());
            QCOMPARE(Q(Control)->geometry(), Place);
        }
        QCOMPARE(QFontInfo(Q(Form.get())->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(static_cast<QLabel*>(Q(Form->lblLives))->text(), QStringLiteral("Lives:"));
        QCOMPARE(static_cast<QLabel*>(Q(Form->lblCoins))->text(), QStringLiteral("Coins:"));
        QCOMPARE(Q(Form->txtLives)->accessibleName(), QStringLiteral("Lives"));
        QCOMPARE(Q(Form->txtCoins)->accessibleName(), QStringLiteral("Coins"));
        QCOMPARE(Q(Form->cmdLoad)->accessibleName(), QStringLiteral("Load"));

        const QWidget* Window = Q(Form.get());
        // virtualSize spans all monitors of the desktop, so the window is centred on the whole and
        // not on its own screen.
        const QSize Desktop = Window->screen()->virtualSize();
        QCOMPARE(Window->pos(),
                 QPoint((Desktop.width() - Window->width()) / 2, (Desktop.height() - Window->height()) / 2));
    }

    void closeBoxAltF4AndCloseButtonAllCloseTheWindow_data()
    {
        QTest::addColumn<int>("Way");
        QTest::newRow("close button") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Alt+F4") << 2;
    }

    void closeBoxAltF4AndCloseButtonAllCloseTheWindow()
    {
        QFETCH(int, Way);
        // Counts instead of only noting that it happened: each way must announce the closing
        // exactly once.
        int Closed = 0;
        Form->OnClose = [&] { ++Closed; };
        if (Way == 0)
            QTest::mouseClick(Q(Form->cmdClose), Qt::LeftButton);
        else if (Way == 1)
            QTest::mouseClick(Q(Form.get())->CloseBox(), Qt::LeftButton);
        else
            QTest::keyClick(Q(Form.get()), Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(Closed, 1);
        QVERIFY(!Form->Visible());
    }

    // With the main window shown but another program's window active, the
    // error box is still the main window's: it stays above it, and the
    // window waits for it.
    void errorBoxIsOwnedByTheMainWindowWhileAnotherProgramIsActive()
    {
        // This test needs a main window that belongs to the Application, since Run is called
        // below, so the fixture's own window goes first.
        Form.reset();
        Application->CreateForm(frmQuorvel);
        QWidget* const Main = Q(frmQuorvel);
        bool OwnedByMain = false;
        // Fires once Run has started its event loop. The lambda must end by closing the main
        // window, or Run would not return.
        QTimer::singleShot(0, Main, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(Main));
            QApplication::setActiveWindow(nullptr); // the activation went to another program
            Application->OnException = nullptr;
            TModalCloser Closer([&](QWidget* Modal) {
                OwnedByMain = Modal->parentWidget() == Main;
                qobject_cast<QMessageBox*>(Modal)->button(QMessageBox::Ok)->click();
            });
            // Returns only after the closer has clicked the box away, so OwnedByMain is set by
            // then.
            Application->HandleException(EFOpenError("Cannot open file /saves/gone.st0"));
            QVERIFY(Closer.Ran());
            QTest::mouseClick(Q(frmQuorvel->cmdClose), Qt::LeftButton);
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(OwnedByMain);
    }

    // While the file dialog is shown it watches the folder it shows; once it
    // is closed nothing does, so that changes there cost the program nothing.
    void aClosedFileDialogWatchesNoFolder()
    {
        const QString Path = MakeState("watched.st0", ThreeLivesFiveCoins());
        int WhileShown = 0;
        TModalCloser Closer([&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            QVERIFY(Dialog);
            Dialog->setDirectory(Dir.path());
            // The watch may be set a little after the folder changes, so the count is retried; the
            // assignment inside the condition keeps the last count. A folder that could not be
            // examined gives -1 and does not pass.
            QTRY_VERIFY((WhileShown = WatchesOn(Dir.path())) > 0);
            Dialog->reject();
        });
        QTest::mouseClick(Q(Form->cmdLoad), Qt::LeftButton);
        QVERIFY(Closer.Ran());
        // Checked after a cancelled showing here and after a confirmed one below, since the dialog
        // ends differently in each.
        QCOMPARE(WatchesOn(Dir.path()), 0);
        Load(Path);
        QCOMPARE(WatchesOn(Dir.path()), 0);
    }

    // The program's pictures are PNG files, read as such: no other image
    // plugin, and no JPEG library, is loaded by a start-up and a first paint.
    void startUpLoadsNoImagePluginButPng()
    {
        // Needs a new process: a plugin loaded by an earlier test stays in this one and would be
        // counted against the start-up.
        QProcess Child;
        Child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QZ_MAPS_AS_CHILD"), QStringLiteral("1"));
        Child.setProcessEnvironment(Environment);
        Child.start();
        QVERIFY(Child.waitForFinished(60000));
        const QString Loaded = QString::fromLocal8Bit(Child.readAllStandardOutput());
        // Checked first, because an empty output also contains none of the libraries and would
        // pass without proving anything.
        QVERIFY2(Loaded.contains(QStringLiteral("painted")), qPrintable(Loaded));
        for (const char* Library : {"libqgif", "libqico", "libqjpeg", "libjpeg"})
            QVERIFY2(!Loaded.contains(QLatin1String(Library)), qPrintable(Loaded));
    }

    void runEndsWhenTheMainWindowCloses()
    {
        Form.reset();
        Application->CreateForm(frmQuorvel);
        QCOMPARE(Application->MainForm(), frmQuorvel);
        // Queued now and run as soon as Run below starts its event loop.
        QTimer::singleShot(0, Q(frmQuorvel->cmdClose), [] { QTest::mouseClick(Q(frmQuorvel->cmdClose), Qt::LeftButton); });
        // Should closing not end the loop, the watchdog ends it and the test fails.
        bool TimedOut = false;
        QTimer::singleShot(10000, qApp, [&] {
            TimedOut = true;
            QCoreApplication::quit();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!TimedOut);
        // Once Run has returned, the application no longer has a main form, so nothing is left
        // pointing at the closed window.
        QCOMPARE(Application->MainForm(), nullptr);
    }
};

// The child of saveBeyondTheFileSizeLimitIsAWriteErrorNotADeath: the
// program's start-up, then a save of lives 4 and coins 61 into Path; prints
// what reached the error display.
int SaveAsChild(const std::string& Path)
{
    StartUp();
    QString Shown;
    // Keeps the message instead of opening a message box, which nobody in the child could close.
    Application->OnException = [&](const std::exception& E) { Shown = QString::fromUtf8(E.what()); };
    try {
        // Loads the file first, as a user would, then sets the new values directly, without dialog
        // or clicks. No event handler surrounds these calls, so the exception is caught here and
        // handed to HandleException, which passes it to the handler above.
        frmQuorvel->ShowStateValues(Path);
        frmQuorvel->txtLives->SetText("4");
        frmQuorvel->txtCoins->SetText("61");
        frmQuorvel->WriteStateValues(Path);
    } catch (const std::exception& Error) {
        Application->HandleException(Error);
    }
    // The parent compares this output exactly. A save that met no error would print an empty line
    // and fail the test there.
    std::printf("%s\n", qPrintable(Shown));
    return 0;
}

// The child of startUpLoadsNoImagePluginButPng: the program's start-up and
// the main window's first paint; prints "painted", then the image libraries
// in the process's maps.
int MapsAsChild()
{
    StartUp();
    frmQuorvel->Show();
    if (!QTest::qWaitForWindowExposed(Q(frmQuorvel)))
        return 1;
    // Paints at once and not on a later event, so the pictures are decoded before the maps are
    // read.
    Q(frmQuorvel)->repaint();
    std::printf("painted\n");
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly))
        return 1;
    // A loaded library appears in the maps with its path. Qt keeps its image plugins in a folder
    // named imageformats, so this prints each of them, and the JPEG library from wherever it was
    // loaded.
    for (const QByteArray& Line : Maps.readAll().split('\n'))
        if (Line.contains("imageformats") || Line.contains("libjpeg"))
            std::printf("%s\n", Line.constData());
    return 0;
}

// Written out instead of using QZ_TEST_MAIN, because this executable also serves as the child of
// two of its own tests.
int main(int argc, char** argv)
{
    TApplication Program(argv[0]);
    Application->SetTitle("Quorvel Zaradu");
    // Looked at after the application object exists, which both children need for their start-up,
    // and before any test is run. A child returns from here, so it never starts children of its
    // own.
    if (const char* Path = std::getenv("QZ_SAVE_AS_CHILD"))
        return SaveAsChild(Path);
    if (std::getenv("QZ_MAPS_AS_CHILD"))
        return MapsAsChild();
    QuorvelTest Test;
    return QTest::qExec(&Test, argc, argv);
}
#include "QuorvelTest.moc"
