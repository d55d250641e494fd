#include "ui/AboutNESticle.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/WebLabel.h"

#include <QIcon>
#include <QPushButton>

TfrmAboutNESticle* frmAboutNESticle = nullptr;

const char* const ProgramAuthor = QZ_AUTHOR;
const char* const ProgramWebSite = QZ_WEB_SITE;

TfrmAboutNESticle::TfrmAboutNESticle()
    : TForm(QStringLiteral("About"), QSize(205, 231), TPosition::MainFormCenter)
{
    const QFont SansSerif = DesktopFont(QStringLiteral("MS Sans Serif"), 11);
    setFont(SansSerif);
    setWindowIcon(QIcon(QStringLiteral(":/about-16.png")));
    QWidget* Area = Client();

    Image1 = new QLabel(Area);
    Image1->setPixmap(QPixmap(QStringLiteral(":/savestate-32.png")));
    Image1->move(88, 8);
    Image1->resize(Image1->pixmap().size()); // the picture decides the size
    lblName = new TLabel(QString(), Area);
    lblName->setGeometry(8, 56, 38, 13);
    lblName->SetAutoSize(true);
    const QString WebSite = QString::fromUtf8(ProgramWebSite);
    WebLabel1 = new TWebLabel(QStringLiteral("Visit my site for more save state editors ") + WebSite, WebSite, Area);
    WebLabel1->setGeometry(8, 160, 184, 26);
    WebLabel1->setFont(SansSerif);
    Label1 = new TLabel(QStringLiteral("Created by: ") + QString::fromUtf8(ProgramAuthor) +
                            QStringLiteral(".\n\nThis is a save state editor for Windows.\n\n"
                                           "Supports only NESticle save states."),
                        Area);
    Label1->setGeometry(8, 80, 185, 65);
    Button1 = new QPushButton(QStringLiteral("OK"), Area);
    Button1->setGeometry(32, 192, 153, 33);
    // Enter presses the button while it has the focus, as Space does; it is
    // not the window's default button.
    Button1->setAutoDefault(true);
    RxGradientCaption1 = new TRxGradientCaption(this);
    RxGradientCaption1->SetCaption(QStringLiteral("About"));

    OnClick(Button1, &TfrmAboutNESticle::Button1Click);
    FormCreate(this);
}

void TfrmAboutNESticle::FormCreate(QObject*)
{
    lblName->SetCaption(Application->Title());
}

void TfrmAboutNESticle::Button1Click(QObject*)
{
    SetModalResult(mrOk);
}
