// Both windows at the scale the test runs at (QT_SCALE_FACTOR 1, 1.5, 2, 3):
// they grow in proportion, the flat frames stay whole lines, the close box's
// cross stays a clean diagonal, and the texts keep their shapes instead of
// falling apart.
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/FlatEdit.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/WebLabel.h"
#include "platform/widgets/qt/Fonts.h"
#include "support/QtTestSupport.h"
#include "ui/AboutNESticle.h"
#include "ui/Quorvel.h"
#include "ui/Startup.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QtMath>

namespace {

const QColor Frame(160, 150, 131);
const QColor Face(212, 208, 200);

// The rows (or columns) where Image has anything but the face colour.
std::pair<int, int> InkSpan(const QImage& Image, bool Rows)
{
    int First = -1, Last = -1;
    const int Outer = Rows ? Image.height() : Image.width();
    const int Inner = Rows ? Image.width() : Image.height();
    for (int A = 0; A < Outer; ++A)
        for (int B = 0; B < Inner; ++B)
            if (Image.pixelColor(Rows ? B : A, Rows ? A : B) != Face) {
                First = First < 0 ? A : First;
                Last = A;
                break;
            }
    return {First, Last};
}

// Text as the classic desktop draws it at one pixel per pixel, in the face
// the control asks for: what the scaled text must look like, only larger.
QImage Unscaled(const QString& Text, const QFont& Font)
{
    QImage Image(400, 40, QImage::Format_RGB32);
    Image.fill(Face);
    QPainter Painter(&Image);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    Painter.drawText(QRect(0, 0, 400, 40), Qt::AlignLeft | Qt::AlignTop, Text);
    return Image;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private:
    qreal Scale = 1;

private slots:
    void initTestCase()
    {
        StartUp();
        frmQuorvel->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Q(frmQuorvel)));
        Scale = Q(frmQuorvel)->devicePixelRatio();
        qInfo() << "scale" << Scale;
    }

    void windowsGrowInProportion()
    {
        const QImage Main = Q(frmQuorvel)->grab().toImage();
        QCOMPARE(Main.size(), QSize(qRound(323 * Scale), qRound(157 * Scale)));
    }

    void flatFramesAreWholeLines()
    {
        const QList<TControl*> Controls{frmQuorvel->cmdSave, frmQuorvel->cmdLoad, frmQuorvel->cmdClose,
                                        frmQuorvel->cmdAbout, frmQuorvel->txtLives, frmQuorvel->txtCoins};
        for (TControl* Control : Controls) {
            const QImage Image = Q(Control)->grab().toImage();
            const int Right = Image.width() - 1, Bottom = Image.height() - 1;
            for (int Y = 0; Y <= Bottom; ++Y) {
                QCOMPARE(Image.pixelColor(0, Y), Frame);
                QCOMPARE(Image.pixelColor(Right, Y), Frame);
            }
            for (int X = 0; X <= Right; ++X) {
                QCOMPARE(Image.pixelColor(X, 0), Frame);
                QCOMPARE(Image.pixelColor(X, Bottom), Frame);
            }
        }
    }

    void closeBoxCrossIsADiagonalOfDevicePixels()
    {
        // Row by row, the cross's leftmost black pixel steps one device pixel
        // right (the upper half) or left (the lower), never a block at once.
        const QImage Box = Q(frmQuorvel)->CloseBox()->grab().toImage();
        QList<int> Starts;
        for (int Y = 0; Y < Box.height(); ++Y)
            for (int X = 0; X < Box.width(); ++X)
                if (Box.pixelColor(X, Y) == QColor(Qt::black)) {
                    Starts << X;
                    break;
                }
        QVERIFY(Starts.size() >= qFloor(7 * Scale));
        int Level = 0;
        for (int I = 1; I < Starts.size(); ++I) {
            QVERIFY2(qAbs(Starts[I] - Starts[I - 1]) <= 1, qPrintable(QStringLiteral("row %1").arg(I)));
            Level += Starts[I] == Starts[I - 1];
        }
        QVERIFY2(Level <= 1, "the cross has steps more than one row high");
    }

    // Each text's lines start on the rows where the Windows program's start
    // at 96 dots per inch (measured there, in the control's own pixels), give
    // or take a pixel of the layout and most of one of the device at every scale:
    // labels against their fields, and blank lines as high as the others.
    void textsSitOnTheRowsOfTheWindowsProgram_data()
    {
        QTest::addColumn<QString>("Which");
        QTest::addColumn<QList<int>>("LineTops");
        QTest::addColumn<int>("Inset"); // the frame's and focus ring's room, which is no text
        QTest::newRow("Lives: beside its field") << "lives" << QList<int>{3} << 1;
        QTest::newRow("a flat button's caption") << "save" << QList<int>{9} << 1;
        QTest::newRow("About: the name") << "name" << QList<int>{2} << 1;
        QTest::newRow("About: the credits, blank lines between") << "credits" << QList<int>{2, 28, 54} << 1;
        QTest::newRow("About: the link's two lines") << "link" << QList<int>{2, 15} << 1;
        QTest::newRow("About: OK") << "ok" << QList<int>{12} << 3;
    }

    void textsSitOnTheRowsOfTheWindowsProgram()
    {
        QFETCH(QString, Which);
        QFETCH(QList<int>, LineTops);
        QFETCH(int, Inset);
        const QHash<QString, TControl*> Controls{
            {"lives", frmQuorvel->lblLives},          {"save", frmQuorvel->cmdSave},
            {"name", frmAboutNESticle->lblName},      {"credits", frmAboutNESticle->Label1},
            {"link", frmAboutNESticle->WebLabel1},    {"ok", frmAboutNESticle->Button1}};
        TControl* Control = Controls.value(Which);
        const bool WasEnabled = Control->Enabled();
        Control->SetEnabled(true);
        const QImage Shown = Q(Control)->grab().toImage();
        Control->SetEnabled(WasEnabled);
        // Ink: the dark text, or the link's blue; frames and faces are lighter.
        const auto Ink = [](QColor C) {
            return C.red() + C.green() + C.blue() < 3 * 140 || (C.blue() > 150 && C.red() < 80 && C.green() < 80);
        };
        QList<int> Starts; // in device pixels; ink apart by less than a layout pixel and a half is one line
        int LastInk = -1000;
        const int Skipped = qCeil(Inset * Scale);
        for (int Y = Skipped; Y < Shown.height() - Skipped; ++Y) {
            bool Any = false;
            for (int X = Skipped; X < Shown.width() - Skipped && !Any; ++X)
                Any = Ink(Shown.pixelColor(X, Y));
            if (!Any)
                continue;
            if (Y - LastInk - 1 >= 1.5 * Scale)
                Starts << Y;
            LastInk = Y;
        }
        QCOMPARE(Starts.size(), LineTops.size());
        for (int I = 0; I < Starts.size(); ++I)
            // A layout pixel, and most of the device pixel that rounding may add.
            QVERIFY2(qAbs(Starts[I] / Scale - LineTops[I]) <= 1.0 + 0.6 / Scale,
                     qPrintable(QStringLiteral("line %1 starts at %2, not %3").arg(I).arg(Starts[I] / Scale).arg(LineTops[I])));
    }

    void textsKeepTheirShape_data()
    {
        QTest::addColumn<QString>("Which");
        QTest::newRow("Tahoma: the main window's label") << "lives";
        QTest::newRow("a bitmap face: the About window's name") << "name";
        QTest::newRow("a bitmap face: the About window's credits") << "credits";
    }

    void textsKeepTheirShape()
    {
        QFETCH(QString, Which);
        TLabel* Label = Which == "lives" ? frmQuorvel->lblLives
                        : Which == "name" ? frmAboutNESticle->lblName
                                          : frmAboutNESticle->Label1;
        if (Which == "lives")
            Label->SetEnabled(true);
        const QString Text = QString::fromStdString(Label->Caption()).section('\n', 0, 0);
        const QFont Font(DesktopFont(QString::fromStdString(Label->Font().Name), Label->Font().Height));
        const QImage Reference = Unscaled(Text, Font);
        QImage Shown = Q(Label)->grab().toImage();
        // The first line only.
        Shown = Shown.copy(0, 0, Shown.width(), qRound(Scale * 13));

        const auto [RefLeft, RefRight] = InkSpan(Reference, false);
        const auto [RefTop, RefBottom] = InkSpan(Reference, true);
        const auto [Left, Right] = InkSpan(Shown, false);
        const auto [Top, Bottom] = InkSpan(Shown, true);
        QVERIFY(RefRight > RefLeft && Right > Left);
        // As wide and as high as the text at one pixel per pixel, times the
        // scale, give or take a pixel or two of each letter's edges.
        const qreal Width = Right - Left + 1, RefWidth = RefRight - RefLeft + 1;
        const qreal Height = Bottom - Top + 1, RefHeight = RefBottom - RefTop + 1;
        QVERIFY2(qAbs(Width - Scale * RefWidth) <= 3 + 0.04 * Scale * RefWidth,
                 qPrintable(QStringLiteral("ink %1 px wide, %2 x %3 expected").arg(Width).arg(Scale).arg(RefWidth)));
        QVERIFY2(qAbs(Height - Scale * RefHeight) <= 2 * Scale,
                 qPrintable(QStringLiteral("ink %1 px high, %2 x %3 expected").arg(Height).arg(Scale).arg(RefHeight)));
        if (Which == "lives")
            Label->SetEnabled(false);
    }
};

int main(int argc, char** argv)
{
    TApplication Program(argv[0]);
    ScalingTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "ScalingTest.moc"
