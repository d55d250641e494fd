// Start-up of the Windows program as it does it, ended as soon as the main
// window has been shown and painted once, so that a whole process can be
// timed and weighed under Wine.
#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "ui/Startup.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    TApplication Program("bench_startup_program");
    StartUp();
    TForm* Main = Application->MainForm();
    Main->Show();
    ::UpdateWindow(static_cast<HWND>(Main->Handle())); // paints it now
    // Ended here, as the bare window ends, without tearing the windows down:
    // that is not start-up, and Wine with no window manager waits two
    // seconds for each window it hides.
    ::ExitProcess(0);
}
