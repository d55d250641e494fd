#pragma once

#include "platform/widgets/Application.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/qt/QtControl.h"
#include "platform/widgets/qt/QtForm.h"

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

// A Qt Test main that first makes the program's application object.
#define QZ_TEST_MAIN(TestClass)                                       \
    int main(int argc, char** argv)                                   \
    {                                                                 \
        TApplication Program(argv[0]);                                \
        Application->SetTitle("Quorvel Zaradu");                      \
        TestClass Test;                                               \
        return QTest::qExec(&Test, argc, argv);                       \
    }
