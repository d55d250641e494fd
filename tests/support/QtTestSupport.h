#pragma once

#include "platform/widgets/Application.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/qt/QtControl.h"
#include "platform/widgets/qt/QtForm.h"
#include "support/FirstDifference.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Waits for the next modal window (a dialog, a message box, a modal form),
// hands it to Action once, and remembers that it did. Arm it before the call
// that opens the window; check Ran() after the call returns. When a check in
// Action fails, the window is closed at once, so that the call returns and
// the test fails now instead of hanging.
class TModalCloser : public QObject {
public:
    explicit TModalCloser(std::function<void(QWidget*)> Action) : FAction(std::move(Action))
    {
        FTimer.setInterval(10);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            QWidget* Modal = QApplication::activeModalWidget();
            if (!Modal || !Modal->isVisible())
                return;
            FTimer.stop();
            FRan = true;
            QPointer<QWidget> Opened = Modal;
            FAction(Modal);
            if (QTest::currentTestFailed() && Opened && Opened->isVisible()) {
                if (auto* Dialog = qobject_cast<QDialog*>(Opened))
                    Dialog->reject();
                else
                    Opened->close();
            }
        });
        FTimer.start();
    }

    [[nodiscard]] bool Ran() const { return FRan; }

private:
    std::function<void(QWidget*)> FAction;
    QTimer FTimer;
    bool FRan = false;
};

// The Qt widgets behind our controls and forms, to drive them with real events.
inline QWidget* Q(const TControl* Control)
{
    return QtWidget(*Control);
}

inline QLineEdit* Edit(const TFlatEdit* Field)
{
    return static_cast<QLineEdit*>(QtWidget(*Field));
}

inline TQtForm* Q(const TForm* Form)
{
    return QtForm(*Form);
}

inline QByteArray Pattern(int Size)
{
    QByteArray Data(Size, '\0');
    for (int I = 0; I < Size; ++I)
        Data[I] = static_cast<char>(I * 7 + 3);
    return Data;
}

inline void WriteBytes(const QString& Path, const QByteArray& Data)
{
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(File.write(Data), Data.size());
}

inline QByteArray ReadBytes(const QString& Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return File.readAll();
}

inline bool HasColour(const QImage& Image, const QColor& Colour)
{
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixelColor(X, Y) == Colour)
                return true;
    return false;
}

// Drags the form's title bar by the pointer, By from the bar's middle.
// Where a push button, grabbed at 1x, differs from the classic button the
// Windows program shows: raised two pixels deep (white, then the face, above
// and left; dark grey, then grey, below and right), and with the focus a
// ring of every other pixel just inside, black on the face. Empty if nowhere.
inline QString ClassicButtonFault(const QImage& Image, bool Focused)
{
    const int R = Image.width() - 1, B = Image.height() - 1;
    const auto Expect = [&](int X, int Y, QColor Colour) {
        const QColor At = Image.pixelColor(X, Y);
        return At == Colour ? QString()
                            : QStringLiteral("(%1,%2) is %3, not %4").arg(X).arg(Y).arg(At.name(), Colour.name());
    };
    const QColor White(255, 255, 255), Face(212, 208, 200), Grey(128, 128, 128), Dark(64, 64, 64), Black(0, 0, 0);
    const int MidX = Image.width() / 2 + 5, MidY = Image.height() / 2;
    for (const QString& Fault :
         {Expect(MidX, 0, White), Expect(0, MidY, White), Expect(MidX, 1, Face), Expect(1, MidY, Face),
          Expect(MidX, B, Dark), Expect(R, MidY, Dark), Expect(MidX, B - 1, Grey), Expect(R - 1, MidY, Grey)})
        if (!Fault.isEmpty())
            return QStringLiteral("frame: ") + Fault;
    // The focus ring's dots, on each side: every other pixel from its corner
    // (the corners left out: two sides meet there).
    for (int X = 3; X <= R - 3; ++X)
        for (const int Y : {2, B - 2})
            if (const QString Fault = Expect(X, Y, Focused && (X - 2) % 2 == 0 ? Black : Face); !Fault.isEmpty())
                return QStringLiteral("focus ring: ") + Fault;
    for (int Y = 3; Y <= B - 3; ++Y)
        for (const int X : {2, R - 2})
            if (const QString Fault = Expect(X, Y, Focused && (Y - 2) % 2 == 0 ? Black : Face); !Fault.isEmpty())
                return QStringLiteral("focus ring: ") + Fault;
    return {};
}

inline void DragTitleBar(TQtForm* Form, QPoint By)
{
    const QPoint Grab = Form->CaptionRect().center();
    QTest::mousePress(Form, Qt::LeftButton, {}, Grab);
    QTest::mouseMove(Form, Grab + By);
    QTest::mouseRelease(Form, Qt::LeftButton, {}, Grab + By);
}

// Every top-level window that is still open; tests close what they open.
inline int VisibleTopLevels()
{
    int Count = 0;
    for (QWidget* Widget : QApplication::topLevelWidgets())
        Count += Widget->isVisible() ? 1 : 0;
    return Count;
}

// Compares a file's bytes with the expected ones; where they differ, fails
// saying where they first do and what each holds there.
#define QZ_COMPARE_BYTES(Actual, Expected)                                 \
    do {                                                                   \
        const std::string Difference = FirstDifference(Actual, Expected);  \
        QVERIFY2(Difference.empty(), Difference.c_str());                  \
    } while (false)

// A Qt Test main that first makes the program's application object.
#define QZ_TEST_MAIN(TestClass)                                       \
    int main(int argc, char** argv)                                   \
    {                                                                 \
        TApplication Program(argv[0]);                                \
        Application->SetTitle("Quorvel Zaradu");                      \
        TestClass Test;                                               \
        return QTest::qExec(&Test, argc, argv);                       \
    }
