#include "platform/widgets/Application.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Guard.h"

TApplication* Application = nullptr;

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    if (!FMainForm)
        FMainForm = Form.get();
    FForms.push_back(std::move(Form));
}

void TApplication::DestroyForms()
{
    FMainForm = nullptr;
    while (!FForms.empty())
        FForms.pop_back(); // the newest first
}

void TApplication::HandleException(const std::exception& Error)
{
    if (OnException)
        OnException(Error);
    else
        ShowErrorBox(ErrorText(Error.what()));
}

void ReportEscapedFailure() noexcept
{
    // Called inside a catch: the failure in flight is rethrown to learn it.
    try {
        try {
            throw;
        } catch (const std::exception& Error) {
            if (Application) {
                Application->HandleException(Error);
                return;
            }
        } catch (...) {
            if (Application) {
                Application->HandleException(Exception("Unknown error"));
                return;
            }
        }
    } catch (...) {
        // The error display failed too: fall through to the last resort.
    }
    EndOnUnshownFailure();
}

std::string TApplication::ErrorText(const std::string& Message)
{
    // A byte compare is a code compare: every byte of a character outside
    // ASCII is above the full stop, as the character itself is.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return Message + '.';
    return Message;
}
