#pragma once

#include "platform/widgets/Control.h"

#include <string>

// A picture from the program's resources; the control takes the picture's size.
class TImage : public TControl {
public:
    TImage(TForm& Owner, const std::string& Resource);

    [[nodiscard]] const std::string& Picture() const { return FPicture; }

private:
    std::string FPicture;
};
