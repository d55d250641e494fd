// The entry point of a Qt program: the program's own entry, with its name.
#include "platform/widgets/Application.h"

int main(int, char* argv[])
{
    return ProgramMain(argv[0]);
}
