#include "state/Functions.h"

#include "platform/core/ExclusiveFile.h"

std::int32_t ReadStateByte(std::int32_t Offset, const std::string& FileName)
{
    TExclusiveFile File(FileName, TExclusiveFile::TAccess::Read);
    std::uint8_t Byte = 0;
    File.ReadBuffer(Offset, &Byte, 1);
    return Byte;
}

void WriteStateByte(std::int32_t Offset, const std::string& FileName, std::int32_t Value)
{
    if (Value > 255)
        return;
    TExclusiveFile File(FileName, TExclusiveFile::TAccess::Write);
    const auto Byte = static_cast<std::uint8_t>(Value & 0xFF);
    File.WriteBuffer(Offset, &Byte, 1);
}

void WriteStateBytes(const std::string& FileName, std::span<const TBytePatch> Patches)
{
    TExclusiveFile File(FileName, TExclusiveFile::TAccess::ReadWrite);
    PatchBytes(File, Patches, FileName);
}
