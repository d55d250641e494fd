#pragma once

#include "platform/widgets/Form.h"

class TButton;
class TImage;
class TLabel;
class TRxGradientCaption;
class TWebLabel;

// The About window: names the tool, credits its makers, says what it
// supports, and links to their web site. Made once, shown modally as often as
// asked, only ever hidden.
class TfrmAboutNESticle : public TForm {
public:
    TfrmAboutNESticle();

    TImage* Image1;
    TLabel* lblName;
    TWebLabel* WebLabel1;
    TLabel* Label1;
    TButton* Button1;
    TRxGradientCaption* RxGradientCaption1;

    void Button1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
};

extern TfrmAboutNESticle* frmAboutNESticle;

// The makers named in the credits and in the program's version information.
extern const char* const ProgramAuthor;
// Their web site, where the link leads.
extern const char* const ProgramWebSite;
