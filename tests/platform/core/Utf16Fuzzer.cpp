// Any sequence of UTF-16 units, as a Windows name may be, comes back whole
// from its UTF-8 path form; the text shown for any bytes is valid UTF-16.
#include "platform/core/Utf16.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    std::wstring Units;
    for (std::size_t I = 0; I + 1 < Size; I += 2)
        Units += static_cast<wchar_t>(Data[I] | Data[I + 1] << 8);
    if (PathToUtf16(PathToUtf8(Units)) != Units)
        __builtin_trap();

    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::wstring Shown = Utf16(Bytes);
    // No unpaired surrogate in it: both policies read it alike.
    if (PathToUtf8(Shown) != Utf8(Shown) || PathToUtf16(Utf8(Shown)) != Shown)
        __builtin_trap();
    return 0;
}
