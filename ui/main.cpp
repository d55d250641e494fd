#include "platform/widgets/Application.h"
#include "ui/Startup.h"

int main(int, char* argv[])
{
    TApplication Program(argv[0]);
    StartUp();
    return Application->Run();
}
