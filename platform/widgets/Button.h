#pragma once

#include "platform/widgets/Control.h"

#include <functional>
#include <string>

// The window system's own push button. Enter and Space press it while it has
// the focus; it is never the window's default or cancel button.
class TButton : public TControl {
public:
    TButton(TForm& Owner, const std::string& Caption);

    [[nodiscard]] const std::string& Caption() const { return FCaption; }

    std::function<void()> OnClick;

private:
    std::string FCaption;
};
