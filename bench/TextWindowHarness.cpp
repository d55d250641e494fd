// A second baseline for start-up: the bare window with one line of text in
// the main window's face, so that the price every window with text pays (the
// font configuration, a font loaded) is counted on both sides.
#include "QuitAfterPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication Qt(argc, argv);
    QLabel Window(QStringLiteral("Quorvel Zaradu"));
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPixelSize(11);
    Window.setFont(Font);
    Window.resize(323, 157);
    TQuitAfterPaint QuitAfterPaint;
    Window.installEventFilter(&QuitAfterPaint);
    Window.show();
    return QApplication::exec();
}
