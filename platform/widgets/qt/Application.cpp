#include "platform/widgets/Application.h"

#include "platform/core/ExclusiveFile.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Guard.h"
#include "platform/widgets/qt/ErrorBox.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtForm.h"
#include "platform/widgets/qt/Wayland.h"
#include "platform/widgets/qt/WindowSystem.h"
#include "platform/widgets/qt/X11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// A window that a modal window blocks holds the keyboard now.
bool ModalWindowLeft()
{
    QWindow* Focus = QGuiApplication::focusWindow();
    QWindow* Modal = QGuiApplication::modalWindow();
    return Focus && Modal && Focus != Modal && !Modal->isAncestorOf(Focus, QWindow::IncludeTransients);
}

// Qt gives no key to a window that a modal window blocks. On X11 the window
// manager and Qt keep the keyboard in the modal window; a Wayland compositor
// knows nothing of the block, and a click on the blocked window gives that
// window the keyboard, and may raise it above the modal one, where every key
// would be lost. It is handed back: by an activation where the compositor
// grants one (GNOME's); else, as sway 1.7 grants none and keeps even an owned
// window below its owner once clicked, by showing the modal window anew,
// which takes the keyboard and the top there.
void HandKeyboardToModalWindow()
{
    if (!ModalWindowLeft())
        return;
    QWindow* Modal = QGuiApplication::modalWindow();
    if (ActivateOnWayland(*QGuiApplication::focusWindow(), *Modal) ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QTimer::singleShot(0, Modal, Guarded([Modal] {
        if (ModalWindowLeft() && QGuiApplication::modalWindow() == Modal) {
            Modal->setVisible(false);
            Modal->setVisible(true);
        }
    }));
}

} // namespace

struct TApplication::TNative {
    int Argc = 1;
    char* Argv[2];
    std::unique_ptr<QApplication> Qt;
    std::unique_ptr<TUnhandledClientMessages> ClientMessages; // on X11
};

TApplication::TApplication(const char* ProgramName)
    : FNative(std::make_unique<TNative>())
{
    TExclusiveFile::ReportSizeLimitAsWriteError();
    FNative->Argv[0] = const_cast<char*>(ProgramName);
    FNative->Argv[1] = nullptr;
    FNative->Qt = ReachWindowSystem(FNative->Argc, FNative->Argv);
    if (xcb_connection_t* X11 = X11Connection()) {
        FNative->ClientMessages = std::make_unique<TUnhandledClientMessages>(X11);
        FNative->Qt->installNativeEventFilter(FNative->ClientMessages.get());
    }
    // The main form alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program keeps nothing between runs, but Qt's file dialog stores its
    // last folder, history and sizes in the user's QtProject.conf whenever it
    // closes. Pointed where no file can be made, it stores and finds nothing.
    for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(Format, QSettings::UserScope, QStringLiteral("/dev/null"));
    RegisterClassicFonts();
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, Guarded(HandKeyboardToModalWindow));
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    Application = nullptr;
}

void TApplication::SetTitle(const std::string& Title)
{
    // Not Qt's display name: the window system would add it to every
    // window's title, and a window's title is its caption alone.
    FTitle = Title;
}

void TApplication::SetIdentity(const TIdentity& Identity)
{
    QApplication::setApplicationName(QString::fromStdString(Identity.Name));
    QApplication::setApplicationVersion(QString::fromStdString(Identity.Version));
    QApplication::setOrganizationName(QString::fromStdString(Identity.Organisation));
    QApplication::setDesktopFileName(QString::fromStdString(Identity.DesktopFileName));
    // The smallest picture names the icon; its siblings of the other sizes
    // come with it (see ResourceIcon), the same icon the main window shows.
    const auto Smallest = std::min_element(Identity.Icons.begin(), Identity.Icons.end(),
                                           [](const TIconFile& A, const TIconFile& B) { return A.Size < B.Size; });
    if (Smallest != Identity.Icons.end())
        QApplication::setWindowIcon(ResourceIcon(Smallest->Resource));
}

void TApplication::SetDefaultFont(const TFont& Font)
{
    // Qt's own dialogs take it, on whichever screen they show: the font for
    // the finest screen.
    QApplication::setFont(DesktopFont(Font, qApp->devicePixelRatio()));
}

int TApplication::Run()
{
    if (FMainForm) {
        FMainForm->OnClose = [] { QCoreApplication::quit(); };
        FMainForm->Show();
        QtForm(*FMainForm)->activateWindow();
        QApplication::exec();
    }
    DestroyForms();
    return 0;
}

TRect TApplication::DesktopRect() const
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return {0, 0, Screen->virtualSize().width(), Screen->virtualSize().height()};
}

void TApplication::ShowErrorBox(const std::string& Message)
{
    // Owned by the form it speaks for, so that the window system keeps it
    // above that form. Only one of our forms owns it: right after a Load the
    // active window may still be the file dialog, hidden by then, which would
    // leave the box unplaced and owned by nothing the user sees.
    QWidget* Owner = qobject_cast<TQtForm*>(QApplication::activeWindow());
    if ((!Owner || !Owner->isVisible()) && FMainForm)
        Owner = QtForm(*FMainForm);
    ShowQtErrorBox(QString::fromStdString(FTitle), QString::fromStdString(Message), Owner);
}

void EndOnUnshownFailure() noexcept
{
    // Nothing that may fail again: one write, and the end.
    static const char Text[] = "Quorvel Zaradu met a failure it could not show, and ends.\n";
    [[maybe_unused]] const ssize_t Written = ::write(STDERR_FILENO, Text, sizeof Text - 1);
    std::_Exit(EXIT_FAILURE);
}
