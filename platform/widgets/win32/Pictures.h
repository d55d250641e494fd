#pragma once

#include "platform/widgets/Types.h"

#include <string>

#include <windows.h>

#include "platform/widgets/common/PictureSize.h"

// A picture of the program's resources by its name, as an icon of Size pixels.
[[nodiscard]] HICON PictureIcon(const std::string& Resource, TSize Size);
