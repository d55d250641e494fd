#include "platform/widgets/common/TextLimit.h"

#include "platform/core/Utf8.h"

std::optional<std::string> FitInsertion(std::string_view Inserted, std::size_t Kept, std::size_t MaxLength)
{
    const std::string_view Line = Inserted.substr(0, Inserted.find_first_of("\r\n"));
    if (MaxLength == 0 || Line.empty())
        return std::string(Line);
    if (Kept >= MaxLength)
        return std::nullopt;
    return std::string(FirstCharacters(Line, MaxLength - Kept));
}
