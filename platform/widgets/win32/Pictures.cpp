/*
 * Turns a picture's name into an icon handle. The name is looked up in the program's string table,
 * the number of the matching string picks the icon resource, and the outcome is cached by name and
 * size.
 */
#include "platform/widgets/win32/Win32.h"

#include "platform/widgets/win32/Handles.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// The number of the icon that stands for a picture: the program's resources
// name each icon's pictures in the string of the same number.
WORD IconNumber(const std::string& Resource)
{
    for (WORD Number = 1; Number < 64; ++Number) {
        const wchar_t* Names = nullptr;
        // With a buffer size of 0, LoadStringW points Names at the resource itself, which need not
        // end in a null, so Length bounds the text.
        const int Length = ::LoadStringW(::GetModuleHandleW(nullptr), Number, reinterpret_cast<LPWSTR>(&Names), 0);
        if (Length <= 0)
            continue;
        std::istringstream Words(Utf8({Names, static_cast<std::size_t>(Length)}));
        for (std::string Name; Words >> Name;)
            if (Name == Resource)
                return Number;
    }
    return 0;
}

} // namespace

HICON PictureIcon(const std::string& Resource, TSize Size)
{
    static std::map<std::tuple<std::string, int, int>, TIcon> Loaded;
    const auto Key = std::make_tuple(Resource, Size.Width, Size.Height);
    if (const auto Found = Loaded.find(Key); Found != Loaded.end())
        return Found->second.Get();
    HICON Icon = nullptr;
    if (const WORD Number = IconNumber(Resource))
        Icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Number), IMAGE_ICON,
                                               Size.Width, Size.Height, LR_DEFAULTCOLOR));
    // A failed lookup is cached too, as null, so it is not tried again.
    Loaded.emplace(Key, TIcon(Icon));
    return Icon;
}
