#pragma once

#include "platform/core/RandomAccessFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// An existing regular file held by this program alone while the object lives:
// opened for reading, for writing or for both, never created or truncated on
// opening, positioned from its start for every transfer, and closed by the
// destructor on every path.
class TExclusiveFile : public TRandomAccessFile {
public:
    enum class TAccess { Read, Write, ReadWrite };

    // Raises EFOpenError "Cannot open file <FileName>" when the file is missing,
    // not a regular file, not accessible, or held by another opener. A refusal
    // that may be passing (a lock, a sharing violation) is tried again for at
    // most a fifth of a second before it counts.
    TExclusiveFile(const std::string& FileName, TAccess Access);
    ~TExclusiveFile() override;

    TExclusiveFile(TExclusiveFile&& Other) noexcept;
    TExclusiveFile& operator=(TExclusiveFile&& Other) noexcept;
    TExclusiveFile(const TExclusiveFile&) = delete;
    TExclusiveFile& operator=(const TExclusiveFile&) = delete;

    // One transfer at Offset bytes from the start. They return how many bytes
    // moved: 0 at or past the end of the file, for a negative offset, or when
    // the system refuses.
    [[nodiscard]] std::size_t Read(std::int64_t Offset, void* Buffer, std::size_t Count) override;
    [[nodiscard]] std::size_t Write(std::int64_t Offset, const void* Buffer, std::size_t Count) override;

    // The file's length in bytes, or nothing when the system cannot tell.
    [[nodiscard]] std::optional<std::int64_t> Size() override;
    // Cuts the file to Length bytes (or lengthens it with zeros); false when refused.
    [[nodiscard]] bool Resize(std::int64_t Length) override;
    // Waits until what was written is on the device; false when it is not.
    [[nodiscard]] bool Flush() override;
    [[nodiscard]] int LastError() const override { return FLastError; }

    // The same, raising EReadError "Stream read error" or EWriteError
    // "Stream write error", with the system's code, when fewer than Count
    // bytes moved.
    void ReadBuffer(std::int64_t Offset, void* Buffer, std::size_t Count);
    void WriteBuffer(std::int64_t Offset, const void* Buffer, std::size_t Count);

    // Makes a write past the process's file-size limit fail as a short write
    // instead of ending the process (POSIX sends SIGXFSZ for it, which kills
    // by default). Process-wide: the program calls it once at start-up.
    static void ReportSizeLimitAsWriteError();

private:
    // A file descriptor on POSIX, a HANDLE on Windows; -1 is "none" on both.
    using THandle = std::intptr_t;
    static constexpr THandle NoHandle = -1;

    void Close() noexcept;

    THandle FHandle = NoHandle;
    int FLastError = 0;
};
