#pragma once

#include "platform/widgets/Types.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;

// The program's application object: the title, the forms in the order they
// were made, the message loop, and the one place where failures are shown.
class TApplication {
public:
    // Reaches the window system. The program takes no command line: only
    // the program's name is passed on. Without a display to reach, says so
    // in one line on standard error and ends the process with status 1.
    explicit TApplication(const char* ProgramName);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    [[nodiscard]] const std::string& Title() const { return FTitle; }
    // The task-bar text and the caption of every error box.
    void SetTitle(const std::string& Title);

    // What the desktop learns of the program: its name, version, makers,
    // desktop entry, and its icon in several sizes from the resources.
    struct TIconFile {
        std::string Resource;
        int Size; // square, in pixels
    };
    struct TIdentity {
        std::string Name;
        std::string Version;
        std::string Organisation;
        std::string DesktopFileName;
        std::vector<TIconFile> Icons;
    };
    void SetIdentity(const TIdentity& Identity);
    // The font of everything that sets none of its own.
    void SetDefaultFont(const TFont& Font);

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

    // The whole desktop, all monitors together.
    [[nodiscard]] TRect DesktopRect() const;

    // Shows the failure in an error box, or hands it to OnException when set.
    void HandleException(const std::exception& Error);
    std::function<void(const std::exception&)> OnException;

    // The error box's text: the message, with a full stop appended when its
    // last character's code is above that of the full stop, and each control
    // of the text's direction named ("<U+202E>") rather than obeyed.
    [[nodiscard]] static std::string ErrorText(const std::string& Message);

private:
    // The modal error box: the application's title, a stop icon, one OK button.
    void ShowErrorBox(const std::string& Text);
    void AddForm(std::unique_ptr<TForm> Form);
    void DestroyForms();

    struct TNative; // what the window system needs kept
    std::unique_ptr<TNative> FNative;
    std::string FTitle;
    std::vector<std::unique_ptr<TForm>> FForms;
    TForm* FMainForm = nullptr;
};

// The one application object, while it lives.
extern TApplication* Application;

// The program's own entry, which the program defines and each window
// system's entry point calls with the program's name: Qt's main(), Windows'
// wWinMain(). It takes no command line.
int ProgramMain(const char* ProgramName);
