#include "platform/core/BytePatch.h"

#include "platform/core/Exceptions.h"
#include "platform/core/RandomAccessFile.h"

#include <optional>
#include <vector>

namespace {

// How far putting the old bytes back got.
enum class TUndone {
    Whole,       // every old byte and the old length written back, and flushed
    Unconfirmed, // all written back, but the flush failed: the device may hold either
    Failed,      // a byte or the length could not be written back
};

// Puts back the old bytes of the first Touched patches and the old length,
// and flushes.
TUndone Undo(TRandomAccessFile& File, std::span<const TBytePatch> Patches, std::size_t Touched,
             const std::vector<std::optional<std::uint8_t>>& Old, std::int64_t OldSize)
{
    bool Restored = true;
    // Every old byte was read before the first write, so the order is free.
    for (std::size_t I = 0; I < Touched; ++I)
        if (Old[I])
            Restored = File.Write(Patches[I].Offset, &*Old[I], 1) == 1 && Restored;
    // The length is asked afresh: a failed write past the end may still have
    // lengthened the file.
    if (File.Size() != OldSize)
        Restored = File.Resize(OldSize) && Restored;
    const bool Flushed = File.Flush();
    if (!Restored)
        return TUndone::Failed;
    return Flushed ? TUndone::Whole : TUndone::Unconfirmed;
}

} // namespace

void PatchBytes(TRandomAccessFile& File, std::span<const TBytePatch> Patches, const std::string& FileName)
{
    const std::optional<std::int64_t> OldSize = File.Size();
    if (!OldSize)
        throw EReadError("Stream read error", File.LastError());
    // A byte past the old end has nothing to put back: cutting the file to
    // its old length undoes it.
    std::vector<std::optional<std::uint8_t>> Old(Patches.size());
    for (std::size_t I = 0; I < Patches.size(); ++I) {
        if (Patches[I].Offset >= *OldSize)
            continue;
        std::uint8_t Byte = 0;
        if (File.Read(Patches[I].Offset, &Byte, 1) != 1)
            throw EReadError("Stream read error", File.LastError());
        Old[I] = Byte;
    }

    // Touched counts the patches whose byte may have reached the file. A write
    // reported failed counts too: a network share can lose the answer to a
    // write that did land.
    const auto Fail = [&](std::size_t Touched) {
        const int Error = File.LastError();
        const std::string PartlyChanged = "Stream write error. The file " + FileName + " may now be partly changed: ";
        switch (Undo(File, Patches, Touched, Old, *OldSize)) {
        case TUndone::Whole:
            throw EWriteError("Stream write error", Error);
        case TUndone::Unconfirmed:
            throw EWriteError(PartlyChanged + "its old bytes were written back, but the disk did not confirm them",
                              Error);
        case TUndone::Failed:
            throw EWriteError(PartlyChanged + "its old bytes could not be put back", Error);
        }
    };
    for (std::size_t I = 0; I < Patches.size(); ++I)
        if (File.Write(Patches[I].Offset, &Patches[I].Value, 1) != 1)
            Fail(I + 1);
    // A failed flush may have put any of the writes on the device, or none.
    if (!File.Flush())
        Fail(Patches.size());
}
