#pragma once

#include "platform/widgets/Form.h"

#include <string>

class TFlatButton;
class TFlatEdit;
class TLabel;
class TOpenDialog;
class TRxGradientCaption;
struct TStateTexts;

// The main window: loads a save state, shows its lives and coins in two
// fields, and writes edited values back.
class TfrmQuorvel : public TForm {
public:
    TfrmQuorvel();

    TLabel* lblLives;
    TOpenDialog* cdcLoadSta;
    TLabel* lblCoins;
    TFlatButton* cmdSave;
    TFlatButton* cmdLoad;
    TFlatButton* cmdClose;
    TFlatEdit* txtLives;
    TFlatEdit* txtCoins;
    TRxGradientCaption* RxGradientCaption1;
    TFlatButton* cmdAbout;

    void cmdCloseClick(TObject* Sender);
    void cmdLoadClick(TObject* Sender);
    void cmdSaveClick(TObject* Sender);
    void cmdAboutClick(TObject* Sender);

    // Reads the lives byte and the two coin digits and shows them.
    void ShowStateValues(const std::string& FileName);
    // Writes the two texts into the file, then shows what it now holds.
    void WriteStateValues(const std::string& FileName);

private:
    void ShowTexts(const TStateTexts& Texts);

    // The file whose values the fields last showed: Save writes there. A Load
    // that fails leaves it, so that no Save lands on a file never shown.
    std::string FLoadedFile;
};

extern TfrmQuorvel* frmQuorvel;
