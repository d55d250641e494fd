// Start-up as the program does it, ended as soon as the main window has been
// painted once, so that a whole process can be timed and weighed.
#include "QuitAfterPaint.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/qt/QtForm.h"
#include "ui/Startup.h"

int main(int, char* argv[])
{
    TApplication Program(argv[0]);
    StartUp();
    TQuitAfterPaint QuitAfterPaint;
    QtForm(*Application->MainForm())->installEventFilter(&QuitAfterPaint);
    return Application->Run();
}
