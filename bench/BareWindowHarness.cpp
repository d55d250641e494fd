// The baseline for start-up: a bare Qt window of the main window's size,
// ended as soon as it has been painted once.
#include "QuitAfterPaint.h"

#include <QApplication>
#include <QWidget>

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
