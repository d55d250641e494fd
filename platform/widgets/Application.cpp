#include "platform/widgets/Application.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

TApplication* Application = nullptr;

TApplication::TApplication(const char* ProgramName)
    : FArgv{const_cast<char*>(ProgramName), nullptr}
{
    FQtApplication = std::make_unique<QApplication>(FArgc, FArgv);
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

void TApplication::HandleException(const std::exception& Error)
{
    if (OnException) {
        OnException(Error);
        return;
    }
    QMessageBox Box(QMessageBox::Critical, FTitle, ErrorText(QString::fromUtf8(Error.what())), QMessageBox::Ok);
    Box.setWindowModality(Qt::ApplicationModal);
    // Ctrl+C copies the box as text, as message boxes on Windows do.
    QShortcut Copy(QKeySequence::Copy, &Box);
    QObject::connect(&Copy, &QShortcut::activated, &Box, [&Box] {
        const QString Rule = QStringLiteral("---------------------------\n");
        QGuiApplication::clipboard()->setText(Rule + Box.windowTitle() + u'\n' + Rule + Box.text() + u'\n' + Rule +
                                              QStringLiteral("OK\n") + Rule);
    });
    Box.exec();
}
