#pragma once

#include "platform/widgets/Control.h"
#include "platform/widgets/common/Look.h"

#include <string>

// A hyperlink label: a click (left button pressed on it and released over
// it) asks the desktop to open its address in the user's browser. Blue,
// navy under the pointer, red while pressed; never underlined; centred and
// word-wrapped; a hand cursor; and its own hint naming the address. A
// failure to open stays silent.
class TWebLabel : public TControl {
public:
    TWebLabel(TForm& Owner, const std::string& Caption, const std::string& Url);

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    [[nodiscard]] const std::string& Url() const { return FUrl; }
    // "Visit our web site" and the address on a second line.
    [[nodiscard]] std::string Hint() const;
    [[nodiscard]] TWebLabelState State() const;

private:
    std::string FCaption;
    std::string FUrl;
};
