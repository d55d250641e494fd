// The entry point that Windows calls: the program's own entry, with the
// program file's path as its name.
#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t Path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, Path, MAX_PATH);
    return ProgramMain(PathToUtf8(Path).c_str());
}
