#pragma once

#include "platform/widgets/Types.h"

#include <cstdlib>
#include <string>

// The size of a picture of the program's resources, from its name, which ends
// in it ("savestate-32.png"), so that a control can be laid out before the
// picture is read.
[[nodiscard]] inline TSize PictureSize(const std::string& Resource)
{
    const std::size_t Dash = Resource.rfind('-');
    const int Side = Dash == std::string::npos ? 32 : std::atoi(Resource.c_str() + Dash + 1);
    return {Side, Side};
}
