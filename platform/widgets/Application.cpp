#include "platform/widgets/Application.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ExclusiveFile.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

#include <cstdio>
#include <cstdlib>
#include <utility>

TApplication* Application = nullptr;

namespace {

// What Qt says while it reaches the window system: held back, and passed on
// only once the program can run. When no display can be reached Qt gives up
// with a fatal message and would abort; the user gets one plain line instead.
struct THeldMessage {
    QtMsgType Type;
    QString Text;
};
std::vector<THeldMessage> HeldMessages;

void HoldMessage(QtMsgType Type, const QMessageLogContext&, const QString& Text)
{
    if (Type == QtFatalMsg) {
        std::fputs("Quorvel Zaradu needs a graphical desktop, and none could be reached.\n", stderr);
        std::_Exit(1);
    }
    HeldMessages.push_back({Type, Text});
}

std::unique_ptr<QApplication> ReachWindowSystem(int& Argc, char** Argv)
{
    const QtMessageHandler Previous = qInstallMessageHandler(HoldMessage);
    auto Made = std::make_unique<QApplication>(Argc, Argv);
    qInstallMessageHandler(Previous);
    for (const THeldMessage& Message : std::exchange(HeldMessages, {})) {
        if (Previous)
            Previous(Message.Type, QMessageLogContext(), Message.Text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(Message.Text));
    }
    return Made;
}

} // namespace

TApplication::TApplication(const char* ProgramName)
    : FArgv{const_cast<char*>(ProgramName), nullptr}
{
    TExclusiveFile::ReportSizeLimitAsWriteError();
    FQtApplication = ReachWindowSystem(FArgc, FArgv);
    // The main form alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterClassicFonts();
    Application = this;
}

TApplication::~TApplication()
{
    DestroyForms();
    Application = nullptr;
}

void TApplication::DestroyForms()
{
    FMainForm = nullptr;
    while (!FForms.empty())
        FForms.pop_back(); // the newest first
}

void TApplication::SetTitle(const QString& Title)
{
    FTitle = Title;
    QApplication::setApplicationDisplayName(Title);
}

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    if (!FMainForm)
        FMainForm = Form.get();
    FForms.push_back(std::move(Form));
}

int TApplication::Run()
{
    if (FMainForm) {
        QObject::connect(FMainForm, &TForm::Closed, FQtApplication.get(), &QCoreApplication::quit);
        FMainForm->show();
        FMainForm->activateWindow();
        QApplication::exec();
    }
    DestroyForms();
    return 0;
}

void TApplication::Guard(const std::function<void()>& Handler)
{
    try {
        Handler();
    } catch (const std::exception& Error) {
        HandleException(Error);
    } catch (...) {
        HandleException(Exception("Unknown error"));
    }
}

QString TApplication::ErrorText(const QString& Message)
{
    if (!Message.isEmpty() && Message.back() > QLatin1Char('.'))
        return Message + QLatin1Char('.');
    return Message;
}

namespace {

// The error text as the box shows it: a run of more than a line's worth of
// characters with no blank in it (a long path) may break after any character,
// so the box wraps it within the screen instead of growing past it.
QString BreakableAnywhere(const QString& Text)
{
    constexpr qsizetype LongRun = 40;
    const QChar ZeroWidthSpace(0x200B);
    QString Shown;
    qsizetype RunStart = 0;
    for (qsizetype I = 0; I <= Text.size(); ++I) {
        if (I < Text.size() && !Text[I].isSpace())
            continue;
        const QStringView Run = QStringView(Text).mid(RunStart, I - RunStart);
        if (Run.size() <= LongRun) {
            Shown += Run;
        } else {
            for (qsizetype J = 0; J < Run.size(); ++J) {
                Shown += Run[J];
                if (!Run[J].isHighSurrogate())
                    Shown += ZeroWidthSpace;
            }
        }
        if (I < Text.size())
            Shown += Text[I];
        RunStart = I + 1;
    }
    return Shown;
}

} // namespace

void TApplication::HandleException(const std::exception& Error)
{
    if (OnException) {
        OnException(Error);
        return;
    }
    const QString Text = ErrorText(QString::fromUtf8(Error.what()));
    QMessageBox Box(QMessageBox::Critical, FTitle, BreakableAnywhere(Text), QMessageBox::Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    // Ctrl+C copies the box as text, as message boxes on Windows do.
    QShortcut Copy(QKeySequence::Copy, &Box);
    QObject::connect(&Copy, &QShortcut::activated, &Box, [&Box, &Text] {
        const QString Rule = QStringLiteral("---------------------------\n");
        QGuiApplication::clipboard()->setText(Rule + Box.windowTitle() + u'\n' + Rule + Text + u'\n' + Rule +
                                              QStringLiteral("OK\n") + Rule);
    });
    Box.exec();
}
