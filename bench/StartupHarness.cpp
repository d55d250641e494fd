// Start-up as the program does it, ended as soon as the main window has been
// painted once, so that a whole process can be timed and weighed.
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "ui/Startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Ends the message loop after the first paint of the watched window.
class TQuitAfterPaint : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

int main(int, char* argv[])
{
    TApplication Program(argv[0]);
    StartUp();
    TQuitAfterPaint QuitAfterPaint;
    Application->MainForm()->installEventFilter(&QuitAfterPaint);
    return Application->Run();
}
