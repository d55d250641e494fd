#include "platform/core/BytePatch.h"

#include "platform/core/Exceptions.h"
#include "platform/core/RandomAccessFile.h"

#include <optional>
#include <vector>

namespace {

// Puts back the old bytes of the first Written patches and the old length,
// and flushes. False when any of it fails: the file may then hold part of the
// change.
bool Undo(TRandomAccessFile& File, std::span<const TBytePatch> Patches, std::size_t Written,
          const std::vector<std::optional<std::uint8_t>>& Old, std::int64_t OldSize)
{
    bool Restored = true;
    // Every old byte was read before the first write, so the order is free.
    for (std::size_t I = 0; I < Written; ++I)
        if (Old[I])
            Restored = File.Write(Patches[I].Offset, &*Old[I], 1) == 1 && Restored;
    // The length is asked afresh: a failed write past the end may still have
    // lengthened the file.
    if (File.Size() != OldSize)
        Restored = File.Resize(OldSize) && Restored;
    return File.Flush() && Restored;
}

} // namespace

void PatchBytes(TRandomAccessFile& File, std::span<const TBytePatch> Patches, const std::string& FileName)
{
    const std::optional<std::int64_t> OldSize = File.Size();
    if (!OldSize)
        throw EReadError("Stream read error");
    // A byte past the old end has nothing to put back: cutting the file to
    // its old length undoes it.
    std::vector<std::optional<std::uint8_t>> Old(Patches.size());
    for (std::size_t I = 0; I < Patches.size(); ++I) {
        if (Patches[I].Offset >= *OldSize)
            continue;
        std::uint8_t Byte = 0;
        if (File.Read(Patches[I].Offset, &Byte, 1) != 1)
            throw EReadError("Stream read error");
        Old[I] = Byte;
    }

    const auto Fail = [&](std::size_t Written) {
        if (!Undo(File, Patches, Written, Old, *OldSize))
            throw EWriteError("Stream write error. The file " + FileName +
                              " may now be partly changed: its old bytes could not be put back");
        throw EWriteError("Stream write error");
    };
    for (std::size_t I = 0; I < Patches.size(); ++I)
        if (File.Write(Patches[I].Offset, &Patches[I].Value, 1) != 1)
            Fail(I);
    // A failed flush may have put any of the writes on the device, or none.
    if (!File.Flush())
        Fail(Patches.size());
}
