#include "platform/widgets/Application.h"
#include "ui/Quorvel.h"

int main(int, char* argv[])
{
    TApplication Program(argv[0]);
    Application->SetTitle(QStringLiteral("Quorvel Zaradu"));
    Application->CreateForm(frmQuorvel);
    return Application->Run();
}
