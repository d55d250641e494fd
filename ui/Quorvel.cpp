#include "ui/Quorvel.h"

#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/RxGradientCaption.h"
#include "state/StateValues.h"
#include "ui/AboutNESticle.h"

TfrmQuorvel* frmQuorvel = nullptr;

namespace {

constexpr TColor FlatFocusedColour{143, 183, 207};
constexpr TColor FlatFrameColour{160, 150, 131};

} // namespace

TfrmQuorvel::TfrmQuorvel()
    : TForm("Quorvel Zaradu", {317, 132}, TPosition::DesktopCenter)
{
    const TFont Tahoma{"Tahoma", 11, false};
    SetFont(Tahoma);
    SetIcon("quorvel-16.png");

    lblLives = Add<TLabel>("Lives:");
    lblLives->SetBounds({0, 8, 28, 13});
    lblLives->SetFont(Tahoma);
    cdcLoadSta = Add<TOpenDialog>();
    cdcLoadSta->SetTitle("Please select a NESticle save state");
    cdcLoadSta->SetFilter("NESticle Save States (*.st*)|*.st*");
    lblCoins = Add<TLabel>("Coins:");
    lblCoins->SetBounds({0, 32, 30, 13});
    cmdSave = Add<TFlatButton>("Save");
    cmdSave->SetBounds({208, 8, 105, 25});
    cmdLoad = Add<TFlatButton>("Load");
    cmdLoad->SetBounds({208, 40, 105, 25});
    cmdClose = Add<TFlatButton>("Close");
    cmdClose->SetBounds({208, 72, 105, 25});
    // Made in this order, the fields are the only tab stops, Lives then Coins.
    txtLives = Add<TFlatEdit>();
    txtLives->SetBounds({40, 8, 50, 17});
    txtLives->SetAccessibleName("Lives");
    txtCoins = Add<TFlatEdit>();
    txtCoins->SetBounds({40, 32, 50, 17});
    txtCoins->SetAccessibleName("Coins");
    RxGradientCaption1 = Add<TRxGradientCaption>();
    RxGradientCaption1->SetCaption("Quorvel Zaradu");
    cmdAbout = Add<TFlatButton>("About");
    cmdAbout->SetBounds({208, 104, 105, 25});

    for (TLabel* Label : {lblLives, lblCoins}) {
        // Labels fit their text, so a wider face never clips a caption.
        Label->SetAutoSize(true);
        Label->SetEnabled(false);
    }
    for (TFlatEdit* Edit : {txtLives, txtCoins}) {
        Edit->SetMaxLength(2);
        Edit->SetColorFlat(SystemColours::clBtnFace);
        Edit->SetColorBorder(FlatFrameColour);
        Edit->SetEnabled(false);
    }
    for (TFlatButton* Button : {cmdSave, cmdLoad, cmdClose, cmdAbout}) {
        Button->SetColorFocused(FlatFocusedColour);
        Button->SetColorHighLight(FlatFrameColour);
        Button->SetColorShadow(FlatFrameColour);
    }
    cmdSave->SetEnabled(false);

    OnClick(cmdSave, &TfrmQuorvel::cmdSaveClick);
    OnClick(cmdLoad, &TfrmQuorvel::cmdLoadClick);
    OnClick(cmdClose, &TfrmQuorvel::cmdCloseClick);
    OnClick(cmdAbout, &TfrmQuorvel::cmdAboutClick);

    // Keys that every desktop user knows, working anywhere in the window and
    // only while their button is enabled; the buttons' hints name them.
    const auto Key = [this](TFlatButton* Button, const TShortCut& ShortCut, void (TfrmQuorvel::*Handler)(TObject*)) {
        OnShortCut(ShortCut, Button, Handler);
        Button->SetHint(Button->Caption() + " (" + ShortCut.Text() + ")");
    };
    Key(cmdLoad, {'O', 0, true}, &TfrmQuorvel::cmdLoadClick);
    Key(cmdSave, {'S', 0, true}, &TfrmQuorvel::cmdSaveClick);
    Key(cmdAbout, {0, 1, false}, &TfrmQuorvel::cmdAboutClick);
}

void TfrmQuorvel::cmdCloseClick(TObject*)
{
    Close();
}

void TfrmQuorvel::cmdLoadClick(TObject*)
{
    if (!cdcLoadSta->Execute())
        return;
    for (TControl* Control : std::initializer_list<TControl*>{txtCoins, txtLives, lblLives, lblCoins})
        Control->SetEnabled(true);
    ShowStateValues(cdcLoadSta->FileName());
    FLoadedFile = cdcLoadSta->FileName();
    cmdSave->SetEnabled(true);
    // The keyboard goes where the user wants to type, with the lives
    // selected as Tab would leave them: a screen reader reads the field, and
    // the first digit typed replaces the value.
    txtLives->SetFocus();
    txtLives->SelectAll();
}

void TfrmQuorvel::cmdSaveClick(TObject*)
{
    if (!FLoadedFile.empty())
        WriteStateValues(FLoadedFile);
}

void TfrmQuorvel::cmdAboutClick(TObject*)
{
    frmAboutNESticle->ShowModal();
}

void TfrmQuorvel::ShowStateValues(const std::string& FileName)
{
    ShowTexts(ReadStateTexts(FileName));
}

void TfrmQuorvel::WriteStateValues(const std::string& FileName)
{
    // The field keeps the leading zero even if the save fails.
    txtCoins->SetText(CoinsWithLeadingZero(txtCoins->Text()));
    // What the save read back before it let the file go: a second open
    // could be refused by a scanner that opens a file the moment it is
    // written, and would report a good save as "Cannot open file".
    ShowTexts(WriteStateTexts({txtLives->Text(), txtCoins->Text()}, FileName));
}

void TfrmQuorvel::ShowTexts(const TStateTexts& Texts)
{
    txtLives->SetText(Texts.Lives);
    txtCoins->SetText(Texts.Coins);
}
