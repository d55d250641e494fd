/*
 * Each routine keeps its file object as a local, so a throw lets the file go just as a return
 * does, and both reading and saving collect their bytes through one helper.
 */
#include "state/Functions.h"

#include "platform/core/ExclusiveFile.h"

namespace {

std::vector<std::uint8_t> ReadBytes(TExclusiveFile& File, std::span<const std::int32_t> Offsets)
{
    std::vector<std::uint8_t> Bytes(Offsets.size());
    // One read per offset, so offsets may be scattered, repeated or descending.
    for (std::size_t I = 0; I < Offsets.size(); ++I)
        File.ReadBuffer(Offsets[I], &Bytes[I], 1);
    return Bytes;
}

} // namespace

std::int32_t ReadStateByte(std::int32_t Offset, const std::string& FileName)
{
    // One offset gives exactly one byte, so the index holds.
    return ReadStateBytes(FileName, std::span(&Offset, 1))[0];
}

std::vector<std::uint8_t> ReadStateBytes(const std::string& FileName, std::span<const std::int32_t> Offsets)
{
    TExclusiveFile File(FileName, TExclusiveFile::TAccess::Read);
    return ReadBytes(File, Offsets);
}

void WriteStateByte(std::int32_t Offset, const std::string& FileName, std::int32_t Value)
{
    // Only the upper side is bounded: 256 stops here, while -256 goes on and is stored as 0.
    if (Value > 255)
        return;
    TExclusiveFile File(FileName, TExclusiveFile::TAccess::Write);
    const auto Byte = static_cast<std::uint8_t>(Value & 0xFF);
    File.WriteBuffer(Offset, &Byte, 1);
}

std::vector<std::uint8_t> WriteStateBytes(const std::string& FileName, std::span<const TBytePatch> Patches,
                                          std::span<const std::int32_t> ReadBack)
{
    TExclusiveFile File(FileName, TExclusiveFile::TAccess::ReadWrite);
    PatchBytes(File, Patches, FileName);
    // Not reached if patching throws; an empty ReadBack gives an empty vector.
    return ReadBytes(File, ReadBack);
}
