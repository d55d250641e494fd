#include "ui/AboutNESticle.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/WebLabel.h"

#include <string>

TfrmAboutNESticle* frmAboutNESticle = nullptr;

const char* const ProgramAuthor = QZ_AUTHOR;
const char* const ProgramWebSite = QZ_WEB_SITE;

TfrmAboutNESticle::TfrmAboutNESticle()
    : TForm("About", {205, 231}, TPosition::MainFormCenter, TKind::Dialog)
{
    SetFont({"MS Sans Serif", 11, false});
    SetIcon("about-16.png");

    Image1 = Add<TImage>("savestate-32.png");
    Image1->SetBounds({88, 8, Image1->BoundsRect().Width, Image1->BoundsRect().Height});
    lblName = Add<TLabel>("");
    lblName->SetBounds({8, 56, 38, 13});
    lblName->SetAutoSize(true);
    const std::string WebSite = ProgramWebSite;
    WebLabel1 = Add<TWebLabel>("Visit my site for more save state editors " + WebSite, WebSite);
    WebLabel1->SetBounds({8, 160, 184, 26});
    Label1 = Add<TLabel>("Created by: " + std::string(ProgramAuthor) +
                         ".\n\nThis is a save state editor for Windows.\n\nSupports only NESticle save states.");
    Label1->SetBounds({8, 80, 185, 65});
    Button1 = Add<TButton>("OK");
    Button1->SetBounds({32, 192, 153, 33});
    RxGradientCaption1 = Add<TRxGradientCaption>();
    RxGradientCaption1->SetCaption("About");
    // OK has the focus at every showing; Tab takes it to the link and back.
    SetActiveControl(Button1);

    OnClick(Button1, &TfrmAboutNESticle::Button1Click);
    FormCreate(this);
}

void TfrmAboutNESticle::FormCreate(TObject*)
{
    lblName->SetCaption(Application->Title());
    // Orca reads none of a dialog's labels under three words as it opens it:
    // the program's name is heard in the window's name instead.
    SetAccessibleName("About " + Application->Title());
}

void TfrmAboutNESticle::Button1Click(TObject*)
{
    SetModalResult(mrOk);
}
