/*
 * Hands the file handle from one object to another with a single owner, and turns short transfers
 * into exceptions that carry the last error code.
 */
#include "platform/core/ExclusiveFile.h"

#include "platform/core/Exceptions.h"

#include <utility>

TExclusiveFile::~TExclusiveFile()
{
    Close();
}

TExclusiveFile::TExclusiveFile(TExclusiveFile&& Other) noexcept
    : FHandle(std::exchange(Other.FHandle, NoHandle)), FLastError(Other.FLastError)
{
}

TExclusiveFile& TExclusiveFile::operator=(TExclusiveFile&& Other) noexcept
{
    if (this != &Other) {
        // The old handle must go before it is overwritten, or it would leak.
        Close();
        FHandle = std::exchange(Other.FHandle, NoHandle);
        FLastError = Other.FLastError;
    }
    return *this;
}

void TExclusiveFile::ReadBuffer(std::int64_t Offset, void* Buffer, std::size_t Count)
{
    // A Count of 0 never raises.
    if (Read(Offset, Buffer, Count) < Count)
        throw EReadError("Stream read error", FLastError);
}

void TExclusiveFile::WriteBuffer(std::int64_t Offset, const void* Buffer, std::size_t Count)
{
    if (Write(Offset, Buffer, Count) < Count)
        throw EWriteError("Stream write error", FLastError);
}
