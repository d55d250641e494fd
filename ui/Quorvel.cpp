#include "ui/Quorvel.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/RxGradientCaption.h"
#include "state/StateValues.h"
#include "ui/AboutNESticle.h"

#include <QIcon>

TfrmQuorvel* frmQuorvel = nullptr;

namespace {

constexpr QRgb FlatFocusedColour = qRgb(143, 183, 207);
constexpr QRgb FlatFrameColour = qRgb(160, 150, 131);

QString FromUtf8(const std::string& Text)
{
    return QString::fromStdString(Text);
}

} // namespace

TfrmQuorvel::TfrmQuorvel()
    : TForm(QStringLiteral("Quorvel Zaradu"), QSize(317, 132), TPosition::DesktopCenter)
{
    const QFont Tahoma = DesktopFont(QStringLiteral("Tahoma"), 11);
    setFont(Tahoma);
    setWindowIcon(QIcon(QStringLiteral(":/quorvel-16.png")));
    QWidget* Area = Client();

    lblLives = new TLabel(QStringLiteral("Lives:"), Area);
    lblLives->setGeometry(0, 8, 28, 13);
    lblLives->setFont(Tahoma);
    cdcLoadSta = std::make_unique<TOpenDialog>(this);
    cdcLoadSta->SetTitle(QStringLiteral("Please select a NESticle save state"));
    cdcLoadSta->SetFilter(QStringLiteral("NESticle Save States (*.st*)|*.st*"));
    lblCoins = new TLabel(QStringLiteral("Coins:"), Area);
    lblCoins->setGeometry(0, 32, 30, 13);
    cmdSave = new TFlatButton(QStringLiteral("Save"), Area);
    cmdSave->setGeometry(208, 8, 105, 25);
    cmdLoad = new TFlatButton(QStringLiteral("Load"), Area);
    cmdLoad->setGeometry(208, 40, 105, 25);
    cmdClose = new TFlatButton(QStringLiteral("Close"), Area);
    cmdClose->setGeometry(208, 72, 105, 25);
    txtLives = new TFlatEdit(Area);
    txtLives->setGeometry(40, 8, 50, 17);
    txtLives->setAccessibleName(QStringLiteral("Lives"));
    txtCoins = new TFlatEdit(Area);
    txtCoins->setGeometry(40, 32, 50, 17);
    txtCoins->setAccessibleName(QStringLiteral("Coins"));
    RxGradientCaption1 = new TRxGradientCaption(this);
    RxGradientCaption1->SetCaption(QStringLiteral("Quorvel Zaradu"));
    cmdAbout = new TFlatButton(QStringLiteral("About"), Area);
    cmdAbout->setGeometry(208, 104, 105, 25);

    for (TLabel* Label : {lblLives, lblCoins}) {
        // Labels fit their text, so a wider face never clips a caption.
        Label->SetAutoSize(true);
        Label->setEnabled(false);
    }
    for (TFlatEdit* Edit : {txtLives, txtCoins}) {
        Edit->SetMaxLength(2);
        Edit->SetColorFlat(palette().color(QPalette::Window));
        Edit->SetColorBorder(QColor(FlatFrameColour));
        Edit->setEnabled(false);
    }
    for (TFlatButton* Button : {cmdSave, cmdLoad, cmdClose, cmdAbout}) {
        Button->SetColorFocused(QColor(FlatFocusedColour));
        Button->SetColorHighLight(QColor(FlatFrameColour));
        Button->SetColorShadow(QColor(FlatFrameColour));
    }
    cmdSave->setEnabled(false);
    // The fields are the only tab stops; Tab moves between them.
    setTabOrder(txtLives, txtCoins);

    OnClick(cmdSave, &TfrmQuorvel::cmdSaveClick);
    OnClick(cmdLoad, &TfrmQuorvel::cmdLoadClick);
    OnClick(cmdClose, &TfrmQuorvel::cmdCloseClick);
    OnClick(cmdAbout, &TfrmQuorvel::cmdAboutClick);
}

TfrmQuorvel::~TfrmQuorvel() = default;

void TfrmQuorvel::cmdCloseClick(QObject*)
{
    close();
}

void TfrmQuorvel::cmdLoadClick(QObject*)
{
    if (!cdcLoadSta->Execute())
        return;
    for (QWidget* Control : std::initializer_list<QWidget*>{txtCoins, txtLives, cmdSave, lblLives, lblCoins})
        Control->setEnabled(true);
    ShowStateValues(cdcLoadSta->FileName());
}

void TfrmQuorvel::cmdSaveClick(QObject*)
{
    WriteStateValues(cdcLoadSta->FileName());
}

void TfrmQuorvel::cmdAboutClick(QObject*)
{
    frmAboutNESticle->ShowModal();
}

void TfrmQuorvel::ShowStateValues(const std::string& FileName)
{
    const TStateTexts Texts = ReadStateTexts(FileName);
    txtLives->setText(FromUtf8(Texts.Lives));
    txtCoins->setText(FromUtf8(Texts.Coins));
}

void TfrmQuorvel::WriteStateValues(const std::string& FileName)
{
    // The field keeps the leading zero even if the save fails.
    txtCoins->setText(FromUtf8(CoinsWithLeadingZero(txtCoins->text().toStdString())));
    WriteStateTexts({txtLives->text().toStdString(), txtCoins->text().toStdString()}, FileName);
    ShowStateValues(FileName);
}
