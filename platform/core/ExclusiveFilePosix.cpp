#include "platform/core/ExclusiveFile.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaiseCannotOpen(const std::string& FileName)
{
    throw EFOpenError("Cannot open file " + FileName);
}

// A lock that we released by closing can still refuse the next open for a
// moment (seen on Linux between two of our own back-to-back opens, at about
// one open in a million): a refusal is retried for a few milliseconds before
// it counts. A real holder is refused within that bound, so opening never waits.
bool LockExclusively(int Fd)
{
    constexpr int Tries = 20;
    constexpr timespec Pause{0, 1'000'000};
    for (int Try = 1;; ++Try) {
        if (::flock(Fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || Try == Tries)
            return false;
        ::nanosleep(&Pause, nullptr);
    }
}

} // namespace

TExclusiveFile::TExclusiveFile(const std::string& FileName, TAccess Access)
{
    // O_NONBLOCK keeps the open itself from waiting: a FIFO without a peer
    // would otherwise hang here. It changes nothing for regular files.
    const int Flags = (Access == TAccess::Read ? O_RDONLY : O_WRONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int Fd;
    do
        Fd = ::open(FileName.c_str(), Flags);
    while (Fd < 0 && errno == EINTR);
    if (Fd < 0)
        RaiseCannotOpen(FileName);
    FHandle = Fd;

    // Directories, FIFOs and devices are no save states.
    struct stat Status {};
    if (::fstat(Fd, &Status) != 0 || !S_ISREG(Status.st_mode)) {
        Close();
        RaiseCannotOpen(FileName);
    }

    // flock, not fcntl: an fcntl record lock belongs to the process and is
    // dropped when any descriptor of that file in the process closes, and it
    // never conflicts within one process. A flock lock belongs to this open
    // file description, so every other opener that locks (another copy of
    // this program, flock(1), a second open here) is refused while we hold it.
    if (!LockExclusively(Fd)) {
        Close();
        RaiseCannotOpen(FileName);
    }
}

void TExclusiveFile::Close() noexcept
{
    if (FHandle == NoHandle)
        return;
    // No retry on EINTR: Linux has released the descriptor either way, and a
    // second close could hit a descriptor reused meanwhile.
    ::close(static_cast<int>(FHandle));
    FHandle = NoHandle;
}

std::size_t TExclusiveFile::Read(std::int64_t Offset, void* Buffer, std::size_t Count)
{
    ssize_t Got;
    do
        Got = ::pread(static_cast<int>(FHandle), Buffer, Count, static_cast<off_t>(Offset));
    while (Got < 0 && errno == EINTR);
    return Got < 0 ? 0 : static_cast<std::size_t>(Got);
}

std::size_t TExclusiveFile::Write(std::int64_t Offset, const void* Buffer, std::size_t Count)
{
    // A write past the end lengthens the file; the gap reads back as zeros.
    ssize_t Put;
    do
        Put = ::pwrite(static_cast<int>(FHandle), Buffer, Count, static_cast<off_t>(Offset));
    while (Put < 0 && errno == EINTR);
    return Put < 0 ? 0 : static_cast<std::size_t>(Put);
}

void TExclusiveFile::ReportSizeLimitAsWriteError()
{
    // Ignored, the signal leaves the write to fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}
