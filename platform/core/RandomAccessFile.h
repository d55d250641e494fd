#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// What a change of a few bytes in place needs of an open file. TExclusiveFile
// is the real one; the tests put one between that fails on command.
class TRandomAccessFile {
public:
    virtual ~TRandomAccessFile() = default;

    // How many bytes moved at Offset from the start: fewer than Count when
    // the system refuses or the file ends.
    [[nodiscard]] virtual std::size_t Read(std::int64_t Offset, void* Buffer, std::size_t Count) = 0;
    [[nodiscard]] virtual std::size_t Write(std::int64_t Offset, const void* Buffer, std::size_t Count) = 0;
    [[nodiscard]] virtual std::optional<std::int64_t> Size() = 0;
    [[nodiscard]] virtual bool Resize(std::int64_t Length) = 0;
    [[nodiscard]] virtual bool Flush() = 0;
    // The system's code for the failure of the last call above (errno,
    // GetLastError()); 0 after a call that succeeded or that fell short
    // without an error from the system.
    [[nodiscard]] virtual int LastError() const = 0;

protected:
    TRandomAccessFile() = default;
    TRandomAccessFile(const TRandomAccessFile&) = default;
    TRandomAccessFile& operator=(const TRandomAccessFile&) = default;
};
