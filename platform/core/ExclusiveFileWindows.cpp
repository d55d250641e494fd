#include "platform/core/ExclusiveFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf16.h"

#include <string>

#include <windows.h>

namespace {

[[noreturn]] void RaiseCannotOpen(const std::string& FileName)
{
    throw EFOpenError("Cannot open file " + FileName);
}

HANDLE AsHandle(std::intptr_t Handle)
{
    return reinterpret_cast<HANDLE>(Handle);
}

OVERLAPPED At(std::int64_t Offset)
{
    OVERLAPPED Position{};
    Position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(Offset) & 0xFFFFFFFFu);
    Position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(Offset) >> 32);
    return Position;
}

} // namespace

TExclusiveFile::TExclusiveFile(const std::string& FileName, TAccess Access)
{
    // A name that is no valid UTF-8 (with unpaired surrogates allowed) names no file.
    const std::optional<std::wstring> Path = PathToUtf16(FileName);
    if (!Path || Path->empty())
        RaiseCannotOpen(FileName);

    // Share mode 0: no other opener, for reading or writing, while we hold it.
    const DWORD Rights[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    const HANDLE Handle = ::CreateFileW(Path->c_str(), Rights[static_cast<int>(Access)], 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Handle == INVALID_HANDLE_VALUE)
        RaiseCannotOpen(FileName);
    FHandle = reinterpret_cast<std::intptr_t>(Handle);

    // Pipes and character devices are no save states.
    if (::GetFileType(Handle) != FILE_TYPE_DISK) {
        Close();
        RaiseCannotOpen(FileName);
    }
}

void TExclusiveFile::Close() noexcept
{
    if (FHandle == NoHandle)
        return;
    ::CloseHandle(AsHandle(FHandle));
    FHandle = NoHandle;
}

std::size_t TExclusiveFile::Read(std::int64_t Offset, void* Buffer, std::size_t Count)
{
    if (Offset < 0)
        return 0;
    OVERLAPPED Position = At(Offset);
    DWORD Got = 0;
    if (!::ReadFile(AsHandle(FHandle), Buffer, static_cast<DWORD>(Count), &Got, &Position))
        return 0;
    return Got;
}

std::size_t TExclusiveFile::Write(std::int64_t Offset, const void* Buffer, std::size_t Count)
{
    if (Offset < 0)
        return 0;
    // A write past the end lengthens the file; the gap reads back as zeros.
    OVERLAPPED Position = At(Offset);
    DWORD Put = 0;
    if (!::WriteFile(AsHandle(FHandle), Buffer, static_cast<DWORD>(Count), &Put, &Position))
        return 0;
    return Put;
}

std::optional<std::int64_t> TExclusiveFile::Size()
{
    LARGE_INTEGER Length{};
    if (!::GetFileSizeEx(AsHandle(FHandle), &Length))
        return std::nullopt;
    return Length.QuadPart;
}

bool TExclusiveFile::Resize(std::int64_t Length)
{
    // Sets the end without moving the file pointer, which the transfers never use.
    FILE_END_OF_FILE_INFO End{};
    End.EndOfFile.QuadPart = Length;
    return Length >= 0 && ::SetFileInformationByHandle(AsHandle(FHandle), FileEndOfFileInfo, &End, sizeof(End));
}

bool TExclusiveFile::Flush()
{
    return ::FlushFileBuffers(AsHandle(FHandle)) != FALSE;
}

void TExclusiveFile::ReportSizeLimitAsWriteError()
{
    // Windows reports every failed write through its result; nothing to do.
}
