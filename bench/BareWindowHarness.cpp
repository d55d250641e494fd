// The baseline for start-up: a bare Qt window of the main window's size,
// ended as soon as it has been painted once.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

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

int main(int argc, char* argv[])
{
    QApplication Qt(argc, argv);
    QWidget Window;
    Window.resize(323, 157);
    TQuitAfterPaint QuitAfterPaint;
    Window.installEventFilter(&QuitAfterPaint);
    Window.show();
    return QApplication::exec();
}
