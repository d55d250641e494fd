#pragma once

#include "platform/widgets/Control.h"

#include <string>

// A caption on a form: fits its text when AutoSize is on, wraps words when
// asked, and draws engraved while disabled.
class TLabel : public TControl {
public:
    TLabel(TForm& Owner, const std::string& Caption);

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Caption);
    [[nodiscard]] bool AutoSize() const { return FAutoSize; }
    // Keeps the left and top, and fits width and height to the text.
    void SetAutoSize(bool AutoSize);
    [[nodiscard]] bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool WordWrap);

private:
    void FitToText();

    std::string FCaption;
    bool FAutoSize = false;
    bool FWordWrap = false;
};
