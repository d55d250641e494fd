#include "ui/Quorvel.h"

#include "platform/core/Conversions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OpenDialog.h"
#include "platform/widgets/RxGradientCaption.h"
#include "state/Functions.h"
#include "ui/AboutNESticle.h"

#include <QIcon>

TfrmQuorvel* frmQuorvel = nullptr;

namespace {

// Where the game keeps its values in a NESticle save state. The coin count
// is two decimal digits, tens first, each stored as its value (0x00 to 0x09);
// the game keeps a mirror of both digits further on.
constexpr std::int32_t LivesOffset = 0x275A;
constexpr std::int32_t CoinTensOffset = 0x27ED;
constexpr std::int32_t CoinUnitsOffset = 0x27EE;
constexpr std::int32_t CoinTensMirrorOffset = 0x5944;
constexpr std::int32_t CoinUnitsMirrorOffset = 0x5945;

constexpr QRgb FlatFocusedColour = qRgb(143, 183, 207);
constexpr QRgb FlatFrameColour = qRgb(160, 150, 131);

QString ToText(std::int32_t Value)
{
    return QString::fromStdString(IntToStr(Value));
}

std::int32_t ToInteger(const QString& Text)
{
    return StrToInt(Text.toStdString());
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
    ShowStateValues(cdcLoadSta->FileName().toStdString());
}

void TfrmQuorvel::cmdSaveClick(QObject*)
{
    WriteStateValues(cdcLoadSta->FileName().toStdString());
}

void TfrmQuorvel::cmdAboutClick(QObject*)
{
    frmAboutNESticle->ShowModal();
}

void TfrmQuorvel::ShowStateValues(const std::string& FileName)
{
    // All three bytes are read before either text changes, so a failed read
    // never leaves the lives of one file beside the coins of another.
    const std::int32_t Lives = ReadStateByte(LivesOffset, FileName);
    const std::int32_t Tens = ReadStateByte(CoinTensOffset, FileName);
    const std::int32_t Units = ReadStateByte(CoinUnitsOffset, FileName);
    txtLives->setText(ToText(Lives));
    txtCoins->setText(ToText(Tens) + ToText(Units));
}

void TfrmQuorvel::WriteStateValues(const std::string& FileName)
{
    // "7" means 07 coins; the field keeps the zero even if the save fails.
    if (txtCoins->text().size() == 1)
        txtCoins->setText(QLatin1Char('0') + txtCoins->text());
    const QString Coins = txtCoins->text();

    // Every text is converted before the first write, so a bad digit never
    // leaves a coin count in the file that nobody typed. Characters after the
    // second digit are ignored; an empty coins text fails as the empty text.
    const std::int32_t Lives = ToInteger(txtLives->text());
    const std::int32_t Tens = ToInteger(Coins.left(1));
    const std::int32_t Units = ToInteger(Coins.mid(1, 1));

    WriteStateByte(LivesOffset, FileName, Lives);
    WriteStateByte(CoinTensOffset, FileName, Tens);
    WriteStateByte(CoinTensMirrorOffset, FileName, Tens);
    WriteStateByte(CoinUnitsOffset, FileName, Units);
    WriteStateByte(CoinUnitsMirrorOffset, FileName, Units);
    ShowStateValues(FileName);
}
