#include "platform/core/ExclusiveFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf16.h"

#include <iterator>
#include <string>

#include <windows.h>

namespace {

[[noreturn]] void RaiseCannotOpen(const std::string& FileName, DWORD Error)
{
    throw EFOpenError("Cannot open file " + FileName, static_cast<int>(Error));
}

// Share mode 0: no other opener, for reading or writing, while we hold it.
//
// A file just written is often opened at once by a virus scanner, a search
// indexer or a sync client, for a moment: a sharing or lock violation is
// tried again after pauses growing by 10 ms, 200 ms in all (SQLite's os_win.c
// retries the same errors for the same reason). That outlasts such a look
// and stays below the delay at which a click feels unanswered, so a program
// that really holds the file is reported within it. A first try that gets in
// costs nothing more.
HANDLE OpenAlone(const wchar_t* Path, DWORD Rights, DWORD& Error)
{
    constexpr DWORD PausesMs[] = {10, 20, 30, 40, 50, 50};
    for (std::size_t Try = 0;; ++Try) {
        const HANDLE Handle =
            ::CreateFileW(Path, Rights, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (Handle != INVALID_HANDLE_VALUE)
            return Handle;
        Error = ::GetLastError();
        if ((Error != ERROR_SHARING_VIOLATION && Error != ERROR_LOCK_VIOLATION) || Try == std::size(PausesMs))
            return INVALID_HANDLE_VALUE;
        ::Sleep(PausesMs[Try]);
    }
}

// The error of a call that returned Succeeded, taken before anything else
// can overwrite it; 0 when it succeeded.
DWORD ErrorOf(BOOL Succeeded)
{
    return Succeeded ? 0 : ::GetLastError();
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
        RaiseCannotOpen(FileName, ERROR_INVALID_NAME);

    const DWORD Rights[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    DWORD Error = 0;
    const HANDLE Handle = OpenAlone(Path->c_str(), Rights[static_cast<int>(Access)], Error);
    if (Handle == INVALID_HANDLE_VALUE)
        RaiseCannotOpen(FileName, Error);
    FHandle = reinterpret_cast<std::intptr_t>(Handle);

    // Pipes and character devices are no save states.
    if (::GetFileType(Handle) != FILE_TYPE_DISK) {
        Close();
        RaiseCannotOpen(FileName, 0);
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
    if (Offset < 0) {
        FLastError = ERROR_NEGATIVE_SEEK;
        return 0;
    }
    OVERLAPPED Position = At(Offset);
    DWORD Got = 0;
    const DWORD Error = ErrorOf(::ReadFile(AsHandle(FHandle), Buffer, static_cast<DWORD>(Count), &Got, &Position));
    // Reading at the end is no failure of the system's, as on POSIX.
    FLastError = static_cast<int>(Error == ERROR_HANDLE_EOF ? 0 : Error);
    return Error == 0 ? Got : 0;
}

std::size_t TExclusiveFile::Write(std::int64_t Offset, const void* Buffer, std::size_t Count)
{
    if (Offset < 0) {
        FLastError = ERROR_NEGATIVE_SEEK;
        return 0;
    }
    // A write past the end lengthens the file; the gap reads back as zeros.
    OVERLAPPED Position = At(Offset);
    DWORD Put = 0;
    const DWORD Error = ErrorOf(::WriteFile(AsHandle(FHandle), Buffer, static_cast<DWORD>(Count), &Put, &Position));
    FLastError = static_cast<int>(Error);
    return Error == 0 ? Put : 0;
}

std::optional<std::int64_t> TExclusiveFile::Size()
{
    LARGE_INTEGER Length{};
    FLastError = static_cast<int>(ErrorOf(::GetFileSizeEx(AsHandle(FHandle), &Length)));
    if (FLastError != 0)
        return std::nullopt;
    return Length.QuadPart;
}

bool TExclusiveFile::Resize(std::int64_t Length)
{
    // Sets the end without moving the file pointer, which the transfers never use.
    if (Length < 0) {
        FLastError = ERROR_NEGATIVE_SEEK;
        return false;
    }
    FILE_END_OF_FILE_INFO End{};
    End.EndOfFile.QuadPart = Length;
    FLastError = static_cast<int>(
        ErrorOf(::SetFileInformationByHandle(AsHandle(FHandle), FileEndOfFileInfo, &End, sizeof(End))));
    return FLastError == 0;
}

bool TExclusiveFile::Flush()
{
    FLastError = static_cast<int>(ErrorOf(::FlushFileBuffers(AsHandle(FHandle))));
    return FLastError == 0;
}

void TExclusiveFile::ReportSizeLimitAsWriteError()
{
    // Windows reports every failed write through its result; nothing to do.
}
