// The byte access where only POSIX systems can show it: other processes'
// locks, FIFOs, permissions, file size limits, and /proc for open descriptors.
#include "state/StateFileFixture.h"
#include "state/StateValues.h"
#include "platform/core/ExclusiveFile.h"

#include <chrono>
#include <functional>
#include <vector>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

int OpenHandles()
{
    int Count = 0;
    for ([[maybe_unused]] const auto& Entry : fs::directory_iterator("/proc/self/fd"))
        ++Count;
    return Count;
}

bool WriteAlone(const std::string& Path, const std::vector<std::size_t>& Offsets, const Bytes& Values)
{
    const int Fd = open(Path.c_str(), O_WRONLY | O_CLOEXEC);
    bool Written = Fd >= 0 && flock(Fd, LOCK_EX | LOCK_NB) == 0;
    struct flock Record {};
    Record.l_type = F_WRLCK;
    Record.l_whence = SEEK_SET;
    Written = Written && fcntl(Fd, F_OFD_SETLK, &Record) == 0;
    for (std::size_t I = 0; Written && I < Offsets.size(); ++I)
        Written = pwrite(Fd, &Values[I], 1, static_cast<off_t>(Offsets[I])) == 1;
    if (Fd >= 0)
        close(Fd);
    return Written;
}

namespace {

// Runs Body in a forked child and returns its exit code (or 128 + signal).
int InChild(const std::function<int()>& Body)
{
    const pid_t Pid = fork();
    if (Pid == 0)
        _exit(Body());
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

TEST_F(StateFile, FifoIsRefusedWithoutWaiting)
{
    const std::string Fifo = Utf8(Dir / "pipe.st0");
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, Fifo); }, "Cannot open file " + Fifo);
    ExpectFailure<EFOpenError>([&] { WriteStateByte(0, Fifo, 1); }, "Cannot open file " + Fifo);
}

// Another process that opens the file for reading and writing, locks it with
// Lock, and holds it until destroyed.
class TLockHolder {
public:
    TLockHolder(const std::string& Path, const std::function<bool(int)>& Lock)
    {
        if (pipe(FToParent) != 0 || pipe(FToChild) != 0)
            return;
        FPid = fork();
        if (FPid == 0) {
            // Holds the lock until the parent writes, then lets go by exiting.
            const int Fd = open(Path.c_str(), O_RDWR);
            const char Ready = (Fd >= 0 && Lock(Fd)) ? 'y' : 'n';
            (void)!write(FToParent[1], &Ready, 1);
            char Go;
            (void)!read(FToChild[0], &Go, 1);
            _exit(0);
        }
        close(FToParent[1]);
        close(FToChild[0]);
        char Ready = 0;
        Holding = read(FToParent[0], &Ready, 1) == 1 && Ready == 'y';
    }

    ~TLockHolder()
    {
        (void)!write(FToChild[1], "g", 1);
        waitpid(FPid, nullptr, 0);
        close(FToParent[0]);
        close(FToChild[1]);
    }

    bool Holding = false;

private:
    int FToParent[2] = {-1, -1};
    int FToChild[2] = {-1, -1};
    pid_t FPid = -1;
};

// A record lock of the whole file, taken with Command (F_SETLK, F_OFD_SETLK).
std::function<bool(int)> RecordLock(int Command, short Type)
{
    return [Command, Type](int Fd) {
        struct flock Range {};
        Range.l_type = Type;
        Range.l_whence = SEEK_SET;
        return fcntl(Fd, Command, &Range) == 0;
    };
}

// Another program's lock, of each family that Linux knows, keeps both
// routines out, with nothing written, until it lets go.
TEST_F(StateFile, FileLockedByAnotherProcessIsRefusedAtOnceUntilReleased)
{
    struct TLocker {
        const char* Name;
        std::function<bool(int)> Lock; // on a descriptor open for reading and writing
    };
    const std::vector<TLocker> Lockers{
        {"flock, exclusive", [](int Fd) { return flock(Fd, LOCK_EX) == 0; }},
        // A shared lock keeps us out as an exclusive one does: we want the file alone.
        {"flock, shared", [](int Fd) { return flock(Fd, LOCK_SH) == 0; }},
        {"lockf", [](int Fd) { return lockf(Fd, F_TLOCK, 0) == 0; }},
        {"fcntl record lock", RecordLock(F_SETLK, F_WRLCK)},
        {"open file description lock", RecordLock(F_OFD_SETLK, F_WRLCK)},
    };
    for (const TLocker& Locker : Lockers) {
        SCOPED_TRACE(Locker.Name);
        WriteFile(File, Pattern(100));
        {
            const TLockHolder Holder(File, Locker.Lock);
            ASSERT_TRUE(Holder.Holding);
            // Refused, and never by waiting for the holder: a generous bound
            // that a blocking lock would overrun, since the holder never lets go
            // while we wait.
            const auto Start = std::chrono::steady_clock::now();
            ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, File); }, "Cannot open file " + File,
                                       EWOULDBLOCK);
            ExpectFailure<EFOpenError>([&] { WriteStateByte(0, File, 1); }, "Cannot open file " + File,
                                       EWOULDBLOCK);
            EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(1));
            EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(100)));
        }
        WriteStateByte(0, File, 0x42);
        EXPECT_EQ(ReadStateByte(0, File), 0x42);
    }
}

// A lock that another program lets go of within a few milliseconds is
// waited for, not reported.
TEST_F(StateFile, ALockHeldForAMomentIsWaitedFor)
{
    WriteFile(File, Pattern(30000));
    int Ready[2];
    ASSERT_EQ(pipe(Ready), 0);
    const pid_t Holder = fork();
    if (Holder == 0) {
        const int Fd = open(File.c_str(), O_RDONLY);
        const char Locked = Fd >= 0 && flock(Fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!write(Ready[1], &Locked, 1);
        const timespec Moment{0, 3'000'000};
        nanosleep(&Moment, nullptr);
        _exit(0); // lets go
    }
    close(Ready[1]);
    char Locked = 0;
    ASSERT_EQ(read(Ready[0], &Locked, 1), 1);
    close(Ready[0]);
    ASSERT_EQ(Locked, 'y');
    EXPECT_NO_THROW((void)ReadStateByte(0x275A, File));
    waitpid(Holder, nullptr, 0);
}

// A program that only reads under a record read lock lets us read, but not
// save: a save takes the file for writing.
TEST_F(StateFile, AReadersRecordLockKeepsOutASaveOnly)
{
    WriteFile(File, Pattern(30000));
    {
        const TLockHolder Reader(File, RecordLock(F_SETLK, F_RDLCK));
        ASSERT_TRUE(Reader.Holding);
        EXPECT_EQ(ReadStateTexts(File).Lives, std::to_string(Pattern(30000)[0x275A]));
        ExpectFailure<EFOpenError>([&] { (void)WriteStateTexts({"4", "42"}, File); }, "Cannot open file " + File,
                                   EWOULDBLOCK);
    }
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(30000)));
}

// Our record lock belongs to our own open of the file, not to the process:
// another open and close of the same file elsewhere in the process leaves it
// held (a classic fcntl lock would go with that close).
TEST_F(StateFile, ASecondOpenAndCloseInTheProcessLeavesTheLockHeld)
{
    WriteFile(File, Pattern(100));
    const TExclusiveFile Held(File, TExclusiveFile::TAccess::ReadWrite);
    const int Other = open(File.c_str(), O_RDONLY);
    ASSERT_GE(Other, 0);
    close(Other);
    const int Result = InChild([&] {
        const int Fd = open(File.c_str(), O_RDWR);
        return Fd >= 0 && lockf(Fd, F_TLOCK, 0) == 0 ? 1 : 0;
    });
    EXPECT_EQ(Result, 0) << "another process took a lock while we held the file";
}

// A program started with standard error closed (some launchers do that)
// would get the save state as descriptor 2, and anything written to standard
// error while the file is open would land inside it.
TEST_F(StateFile, TheFileIsNeverOnTheStandardDescriptors)
{
    WriteFile(File, Pattern(30000));
    const int Result = InChild([&] {
        ::close(STDERR_FILENO);
        TExclusiveFile Held(File, TExclusiveFile::TAccess::ReadWrite);
        // A diagnostic, as any library might write one.
        if (::write(STDERR_FILENO, "warning\n", 8) == 8)
            return 10;
        // The file is still there to be read, under its locks.
        unsigned char Byte = 0;
        if (Held.Read(0x275A, &Byte, 1) != 1 || Byte != Pattern(30000)[0x275A])
            return 11;
        return 0;
    });
    EXPECT_EQ(Result, 0) << "standard error reached the save state";
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(30000)));
}

TEST_F(StateFile, ReadOnlyFileRefusesWritesOnly)
{
    WriteFile(File, Pattern(100));
    fs::permissions(File, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root ignores permission bits, so the check runs as an unprivileged user.
    const int Result = InChild([&] {
        if (getuid() == 0 && setuid(65534) != 0)
            return 10;
        if (ReadStateByte(5, File) != Pattern(100)[5])
            return 11;
        try {
            WriteStateByte(5, File, 0);
        } catch (const EFOpenError& E) {
            return E.Message() == "Cannot open file " + File ? 0 : 12;
        }
        return 13;
    });
    EXPECT_EQ(Result, 0);
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(100)));
}

TEST_F(StateFile, WriteThatStoresNothingRaisesWriteError)
{
    WriteFile(File, Pattern(100));
    // A file size limit below the offset makes the lengthening write fail
    // with EFBIG, as a full disk would.
    const int Result = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &Limit) != 0)
            return 10;
        const int Before = OpenHandles();
        try {
            WriteStateByte(0x5945, File, 7);
        } catch (const EWriteError& E) {
            if (OpenHandles() != Before)
                return 11;
            // The cause stays known: the limit, not a full disk or a failing one.
            return E.Message() == "Stream write error" && E.SystemError() == EFBIG ? 0 : 12;
        }
        return 13;
    });
    EXPECT_EQ(Result, 0);
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(100)));
}

TEST_F(StateFile, SaveThatFailsMidwayPutsBackWhatItHadWritten)
{
    // The file ends after the units digit; a size limit just below the tens
    // mirror lets the lives and tens in place and refuses the lengthening.
    Bytes Data = Pattern(0x27EF);
    WriteFile(File, Data);
    const int Result = InChild([&] {
        // As the program does at start-up; the signal would kill otherwise.
        TExclusiveFile::ReportSizeLimitAsWriteError();
        const rlimit Limit{0x5944, 0x5944};
        if (setrlimit(RLIMIT_FSIZE, &Limit) != 0)
            return 10;
        try {
            WriteStateTexts({"4", "61"}, File);
        } catch (const EWriteError& E) {
            return E.Message() == "Stream write error" ? 0 : 12;
        }
        return 13;
    });
    EXPECT_EQ(Result, 0);
    EXPECT_TRUE(SameBytes(ReadFile(File), Data));
}

} // namespace
