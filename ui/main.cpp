/*
 * Constructs the application object first, since StartUp configures it, then runs the message
 * loop.
 */
#include "platform/widgets/Application.h"
#include "ui/Startup.h"

int ProgramMain(const char* ProgramName)
{
    TApplication Program(ProgramName);
    StartUp();
    return Application->Run();
}
