// Checks StrToInt against the reference model on arbitrary bytes.
#include "platform/core/Conversions.h"

#include "platform/core/Exceptions.h"
#include "platform/core/IntReference.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // Built with its size, so that NUL bytes stay inside the text.
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<std::int32_t> Expected = ReferenceStrToInt(Text);
    try {
        const std::int32_t Value = StrToInt(Text);
        // Expected is tested first, since an empty optional may not be dereferenced. An exception
        // of another type is not caught below and leaves the function, which ends the run as well.
        if (!Expected || *Expected != Value)
            __builtin_trap();
    } catch (const EConvertError& E) {
        if (Expected || E.Message() != "'" + Text + "' is not a valid integer value")
            __builtin_trap();
    }
    return 0;
}
