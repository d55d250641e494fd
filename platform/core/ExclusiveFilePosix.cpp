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

[[noreturn]] void RaiseCannotOpen(const std::string& FileName, int Error)
{
    throw EFOpenError("Cannot open file " + FileName, Error);
}

// The result of a call that sets errno when it fails: errno then, else 0.
int ErrorOf(bool Failed)
{
    return Failed ? errno : 0;
}

// A lock that we released by closing can still refuse the next open for a
// moment (seen on Linux between two of our own back-to-back opens, at about
// one open in a million): a refusal is retried for a few milliseconds before
// it counts. A real holder is refused within that bound, so opening never waits.
template <typename TTryLock>
bool Locked(TTryLock TryLock)
{
    constexpr int Tries = 20;
    constexpr timespec Pause{0, 1'000'000};
    for (int Try = 1;; ++Try) {
        if (TryLock() == 0)
            return true;
        if (errno == EINTR)
            continue;
        if ((errno != EWOULDBLOCK && errno != EAGAIN && errno != EACCES) || Try == Tries)
            return false;
        ::nanosleep(&Pause, nullptr);
    }
}

// Linux has two families of advisory locks that know nothing of each other,
// and programs use either: flock(2), and the record locks of fcntl(2) and
// lockf(3) (Wine's byte-range locks among them). We take one of each, so that
// every opener that locks, of either family, is refused while we hold the
// file, and we are refused while it does. A program that locks nothing is
// not kept out: Linux has no mandatory share modes.
//
// flock's lock is exclusive. The record lock is an open file description lock
// (F_OFD_SETLK), not a classic fcntl one: a classic lock belongs to the
// process, never conflicts within it and is dropped when any descriptor of
// the file in the process closes. A read-only open can take only a read lock,
// which keeps out the writers' locks (a reader's lock does not keep us from
// reading); flock's exclusive lock keeps out the other flock holders of either
// kind. Both locks go with the descriptor when it closes.
bool LockExclusively(int Fd, TExclusiveFile::TAccess Access)
{
    if (!Locked([Fd] { return ::flock(Fd, LOCK_EX | LOCK_NB); }))
        return false;
    struct flock Record {};
    Record.l_type = Access == TExclusiveFile::TAccess::Read ? F_RDLCK : F_WRLCK;
    Record.l_whence = SEEK_SET; // from the start, l_len 0: the whole file, however long
    return Locked([Fd, &Record] { return ::fcntl(Fd, F_OFD_SETLK, &Record); });
}

} // namespace

TExclusiveFile::TExclusiveFile(const std::string& FileName, TAccess Access)
{
    // O_NONBLOCK keeps the open itself from waiting: a FIFO without a peer
    // would otherwise hang here. It changes nothing for regular files.
    const int Modes[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const int Flags = Modes[static_cast<int>(Access)] | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int Fd;
    do
        Fd = ::open(FileName.c_str(), Flags);
    while (Fd < 0 && errno == EINTR);
    if (Fd < 0)
        RaiseCannotOpen(FileName, errno);
    FHandle = Fd;

    // Never on descriptors 0 to 2: a program started with standard error
    // closed would get the save state as descriptor 2, and any diagnostic
    // written while it is open would land inside it. The copy shares the
    // open file description, so nothing else changes.
    if (Fd <= STDERR_FILENO) {
        const int Above = ::fcntl(Fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int Error = errno;
        Close();
        if (Above < 0)
            RaiseCannotOpen(FileName, Error);
        FHandle = Fd = Above;
    }

    // Directories, FIFOs and devices are no save states.
    struct stat Status {};
    const bool Known = ::fstat(Fd, &Status) == 0;
    if (!Known || !S_ISREG(Status.st_mode)) {
        const int Error = Known ? 0 : errno;
        Close();
        RaiseCannotOpen(FileName, Error);
    }

    if (!LockExclusively(Fd, Access)) {
        const int Error = errno;
        Close();
        RaiseCannotOpen(FileName, Error);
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
    FLastError = ErrorOf(Got < 0);
    return Got < 0 ? 0 : static_cast<std::size_t>(Got);
}

std::size_t TExclusiveFile::Write(std::int64_t Offset, const void* Buffer, std::size_t Count)
{
    // A write past the end lengthens the file; the gap reads back as zeros.
    ssize_t Put;
    do
        Put = ::pwrite(static_cast<int>(FHandle), Buffer, Count, static_cast<off_t>(Offset));
    while (Put < 0 && errno == EINTR);
    FLastError = ErrorOf(Put < 0);
    return Put < 0 ? 0 : static_cast<std::size_t>(Put);
}

std::optional<std::int64_t> TExclusiveFile::Size()
{
    struct stat Status {};
    FLastError = ErrorOf(::fstat(static_cast<int>(FHandle), &Status) != 0);
    if (FLastError != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(Status.st_size);
}

bool TExclusiveFile::Resize(std::int64_t Length)
{
    int Result;
    do
        Result = ::ftruncate(static_cast<int>(FHandle), static_cast<off_t>(Length));
    while (Result != 0 && errno == EINTR);
    FLastError = ErrorOf(Result != 0);
    return Result == 0;
}

bool TExclusiveFile::Flush()
{
    // fdatasync leaves out only the times, which nobody needs back after a
    // crash; a change of length it writes out as fsync would.
    int Result;
    do
        Result = ::fdatasync(static_cast<int>(FHandle));
    while (Result != 0 && errno == EINTR);
    FLastError = ErrorOf(Result != 0);
    return Result == 0;
}

void TExclusiveFile::ReportSizeLimitAsWriteError()
{
    // Ignored, the signal leaves the write to fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}
