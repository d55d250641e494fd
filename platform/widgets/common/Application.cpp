#include "platform/widgets/Application.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/common/Guard.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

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

namespace {

// The characters that set the direction of the text around them, by their
// UTF-8 bytes. Obeyed, one in a file name makes it read as another name
// ("evil" U+202E "gpj.st0" shows as "evil.0ts.jpg"); the box names them instead.
constexpr std::pair<std::string_view, std::string_view> DirectionControls[] = {
    {"\xD8\x9C", "<U+061C>"},     {"\xE2\x80\x8E", "<U+200E>"}, {"\xE2\x80\x8F", "<U+200F>"},
    {"\xE2\x80\xAA", "<U+202A>"}, {"\xE2\x80\xAB", "<U+202B>"}, {"\xE2\x80\xAC", "<U+202C>"},
    {"\xE2\x80\xAD", "<U+202D>"}, {"\xE2\x80\xAE", "<U+202E>"}, {"\xE2\x81\xA6", "<U+2066>"},
    {"\xE2\x81\xA7", "<U+2067>"}, {"\xE2\x81\xA8", "<U+2068>"}, {"\xE2\x81\xA9", "<U+2069>"},
};

std::string DirectionControlsNamed(const std::string& Text)
{
    std::string Shown;
    for (std::size_t At = 0; At < Text.size();) {
        const auto Control = std::find_if(std::begin(DirectionControls), std::end(DirectionControls),
                                          [&](const auto& Pair) { return Text.compare(At, Pair.first.size(), Pair.first) == 0; });
        if (Control == std::end(DirectionControls)) {
            Shown += Text[At++];
        } else {
            Shown += Control->second;
            At += Control->first.size();
        }
    }
    return Shown;
}

} // namespace

std::string TApplication::ErrorText(const std::string& Message)
{
    // A byte compare is a code compare: every byte of a character outside
    // ASCII is above the full stop, as the character itself is.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return DirectionControlsNamed(Message + '.');
    return DirectionControlsNamed(Message);
}
