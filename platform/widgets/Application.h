#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class TForm;

// The program's application object: the title, the forms in the order they
// were made, the message loop, and the one place where failures are shown.
class TApplication {
public:
    // Hands Qt an argument list holding only the program's name: the program
    // takes no command line.
    explicit TApplication(const char* ProgramName);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    [[nodiscard]] QString Title() const { return FTitle; }
    // The task-bar text and the caption of every error box.
    void SetTitle(const QString& Title);

    // Makes a form, hidden. The first one made becomes the main form.
    template <typename T>
    void CreateForm(T*& Reference)
    {
        auto Form = std::make_unique<T>();
        Reference = Form.get();
        AddForm(std::move(Form));
    }
    [[nodiscard]] TForm* MainForm() const { return FMainForm; }

    // Shows the main form and runs the message loop until it closes, then
    // destroys the forms, the newest first. Returns the exit code, 0.
    int Run();

    // Runs a handler of the windows. Nothing it throws reaches Qt: a failure
    // goes to HandleException, and the program carries on.
    void Guard(const std::function<void()>& Handler);

    // Shows the failure in an error box, or hands it to OnException when set.
    void HandleException(const std::exception& Error);
    std::function<void(const std::exception&)> OnException;

    // The error box's text: the message, with a full stop appended when its
    // last character's code is above that of the full stop.
    [[nodiscard]] static QString ErrorText(const QString& Message);

private:
    void AddForm(std::unique_ptr<TForm> Form);
    void DestroyForms();

    int FArgc = 1;
    char* FArgv[2];
    std::unique_ptr<QApplication> FQtApplication;
    QString FTitle;
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm* FMainForm = nullptr;
};

// The one application object, while it lives.
extern TApplication* Application;
