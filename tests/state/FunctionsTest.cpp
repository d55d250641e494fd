#include "state/Functions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Pattern(std::size_t Size)
{
    Bytes Data(Size);
    for (std::size_t I = 0; I < Size; ++I)
        Data[I] = static_cast<unsigned char>(I * 7 + 3);
    return Data;
}

void WriteFile(const fs::path& Path, const Bytes& Data)
{
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Data.data()),
                                                 static_cast<std::streamsize>(Data.size()));
}

Bytes ReadFile(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(In), {});
}

int OpenDescriptors()
{
    int Count = 0;
    for ([[maybe_unused]] const auto& Entry : fs::directory_iterator("/proc/self/fd"))
        ++Count;
    return Count;
}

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

// A message check that also names the exception's class.
template <typename E>
void ExpectFailure(const std::function<void()>& Call, const std::string& Message)
{
    try {
        Call();
        ADD_FAILURE() << "nothing was raised";
    } catch (const E& Error) {
        EXPECT_EQ(Error.Message(), Message);
    } catch (const std::exception& Other) {
        ADD_FAILURE() << "wrong exception: " << Other.what();
    }
}

// Each test gets a folder of its own, open to other users so that a child
// that drops root can still reach the files in it.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Template = (fs::temp_directory_path() / "qz-state-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Dir = Template;
        fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        File = (Dir / "game.st0").string();
        DescriptorsBefore = OpenDescriptors();
    }

    void TearDown() override
    {
        EXPECT_EQ(OpenDescriptors(), DescriptorsBefore) << "a file was left open";
        fs::remove_all(Dir);
    }

    fs::path Dir;
    std::string File;
    int DescriptorsBefore = 0;
};

TEST_F(StateFile, WriteStoresTheLowEightBitsAndNothingElse)
{
    const std::vector<std::pair<std::int32_t, unsigned char>> Table{{0, 0x00}, {7, 0x07}, {255, 0xFF}, {-1, 0xFF},
                                                                    {-9, 0xF7}};
    const std::int32_t Offset = 0x27ED;
    for (const auto& [Value, Stored] : Table) {
        SCOPED_TRACE(Value);
        const Bytes Before = Pattern(30000);
        WriteFile(File, Before);

        WriteStateByte(Offset, File, Value);

        Bytes Expected = Before;
        Expected[Offset] = Stored;
        EXPECT_EQ(ReadFile(File), Expected);
        EXPECT_EQ(ReadStateByte(Offset, File), Stored);
    }
}

TEST_F(StateFile, ReadReturnsTheByteZeroExtended)
{
    WriteFile(File, Pattern(300));
    for (std::int32_t Offset : {0, 1, 36, 299}) {
        SCOPED_TRACE(Offset);
        EXPECT_EQ(ReadStateByte(Offset, File), Pattern(300)[Offset]);
    }
}

TEST_F(StateFile, ValuesAbove255AreSkippedWithoutOpening)
{
    WriteFile(File, Pattern(100));
    for (std::int32_t Value : {256, 1000, INT32_MAX}) {
        WriteStateByte(10, File, Value);
        WriteStateByte(10, (Dir / "missing.st0").string(), Value);
    }
    EXPECT_EQ(ReadFile(File), Pattern(100));
    EXPECT_FALSE(fs::exists(Dir / "missing.st0"));
}

TEST_F(StateFile, WritePastTheEndLengthensWithZeros)
{
    WriteFile(File, Pattern(100));
    WriteStateByte(0x5945, File, 7);

    Bytes Expected = Pattern(100);
    Expected.resize(22854, 0);
    Expected[22853] = 0x07;
    EXPECT_EQ(ReadFile(File), Expected);
}

TEST_F(StateFile, ReadAtOrPastTheEndRaises)
{
    WriteFile(File, Pattern(100));
    for (std::int32_t Offset : {100, 101, 0x275A, -1}) {
        SCOPED_TRACE(Offset);
        ExpectFailure<EReadError>([&] { (void)ReadStateByte(Offset, File); }, "Stream read error");
    }
    EXPECT_EQ(ReadFile(File), Pattern(100));
}

TEST_F(StateFile, MissingFileCannotBeOpenedByEither)
{
    const std::string Missing = (Dir / "missing.st0").string();
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, Missing); }, "Cannot open file " + Missing);
    ExpectFailure<EFOpenError>([&] { WriteStateByte(0, Missing, 1); }, "Cannot open file " + Missing);
    EXPECT_FALSE(fs::exists(Missing));
}

TEST_F(StateFile, DirectoriesAndFifosAreRefusedWithoutWaiting)
{
    const std::string Fifo = (Dir / "pipe.st0").string();
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    for (const std::string& Path : {Dir.string(), Fifo}) {
        SCOPED_TRACE(Path);
        ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, Path); }, "Cannot open file " + Path);
        ExpectFailure<EFOpenError>([&] { WriteStateByte(0, Path, 1); }, "Cannot open file " + Path);
    }
}

TEST_F(StateFile, FileLockedByAnotherProcessIsRefusedUntilReleased)
{
    WriteFile(File, Pattern(100));
    int ToParent[2];
    int ToChild[2];
    ASSERT_EQ(pipe(ToParent), 0);
    ASSERT_EQ(pipe(ToChild), 0);
    const pid_t Holder = fork();
    if (Holder == 0) {
        // Holds the lock until the parent writes, then lets go by exiting.
        const int Fd = open(File.c_str(), O_RDONLY);
        const char Ready = (Fd >= 0 && flock(Fd, LOCK_EX) == 0) ? 'y' : 'n';
        (void)!write(ToParent[1], &Ready, 1);
        char Go;
        (void)!read(ToChild[0], &Go, 1);
        _exit(0);
    }
    close(ToParent[1]);
    close(ToChild[0]);
    char Ready = 0;
    ASSERT_EQ(read(ToParent[0], &Ready, 1), 1);
    ASSERT_EQ(Ready, 'y');

    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, File); }, "Cannot open file " + File);
    ExpectFailure<EFOpenError>([&] { WriteStateByte(0, File, 1); }, "Cannot open file " + File);

    (void)!write(ToChild[1], "g", 1);
    waitpid(Holder, nullptr, 0);
    close(ToParent[0]);
    close(ToChild[1]);

    WriteStateByte(0, File, 0x42);
    EXPECT_EQ(ReadStateByte(0, File), 0x42);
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
    EXPECT_EQ(ReadFile(File), Pattern(100));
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
        const int Before = OpenDescriptors();
        try {
            WriteStateByte(0x5945, File, 7);
        } catch (const EWriteError& E) {
            if (OpenDescriptors() != Before)
                return 11;
            return E.Message() == "Stream write error" ? 0 : 12;
        }
        return 13;
    });
    EXPECT_EQ(Result, 0);
    EXPECT_EQ(ReadFile(File), Pattern(100));
}

TEST_F(StateFile, UnusualPathsWorkAndAppearUnchangedInMessages)
{
    const std::string Odd = (Dir / "Mario's \"best\" Zürich – 1.st1").string();
    WriteFile(Odd, Pattern(50));
    WriteStateByte(3, Odd, 0x99);
    EXPECT_EQ(ReadStateByte(3, Odd), 0x99);

    fs::remove(Odd);
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(3, Odd); }, "Cannot open file " + Odd);
}

} // namespace
