#include "platform/core/ExclusiveFile.h"

#include "platform/core/Exceptions.h"

#include <string>

#include <windows.h>

namespace {

[[noreturn]] void RaiseCannotOpen(const std::string& FileName)
{
    throw EFOpenError("Cannot open file " + FileName);
}

// The path in UTF-16 for the wide file calls; an invalid UTF-8 path gives an
// empty result, which no open accepts.
std::wstring Widen(const std::string& Utf8)
{
    const int Length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data(),
                                             static_cast<int>(Utf8.size()), nullptr, 0);
    if (Length <= 0)
        return {};
    std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data(), static_cast<int>(Utf8.size()),
                          Wide.data(), Length);
    return Wide;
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
    const std::wstring Path = Widen(FileName);
    if (Path.empty())
        RaiseCannotOpen(FileName);

    // Share mode 0: no other opener, for reading or writing, while we hold it.
    const HANDLE Handle = ::CreateFileW(Path.c_str(), Access == TAccess::Read ? GENERIC_READ : GENERIC_WRITE, 0,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

void TExclusiveFile::ReportSizeLimitAsWriteError()
{
    // Windows reports every failed write through its result; nothing to do.
}
