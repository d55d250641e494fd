// The save-state byte access beside two baselines written here with plain
// system calls: the fewest that still keep the file rules (an existing
// regular file, held exclusively, positioned transfers, closed again; a save
// reads the bytes it replaces, writes, and flushes, all in one open), and the
// fewest with no rules at all. Run it on a disk's file system (TMPDIR), not
// on tmpfs, where a flush costs nothing.
#include "platform/core/BytePatch.h"
#include "platform/core/ExclusiveFile.h"
#include "state/Functions.h"
#include "state/StateValues.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr std::int32_t LivesAt = 0x275A;
constexpr std::int32_t Offsets[5] = {0x275A, 0x27ED, 0x5944, 0x27EE, 0x5945};
constexpr std::int32_t ReadBack[3] = {0x275A, 0x27ED, 0x27EE};

// One save state for every benchmark, in TMPDIR or /tmp, removed at exit.
class TStateFile {
public:
    TStateFile()
    {
        const char* Folder = std::getenv("TMPDIR");
        Path = std::string(Folder && *Folder ? Folder : "/tmp") + "/qz-bench-XXXXXX";
        const int Fd = mkstemp(Path.data());
        const std::vector<char> Data(30000, 1);
        if (Fd < 0 || write(Fd, Data.data(), Data.size()) != static_cast<ssize_t>(Data.size()))
            std::abort();
        close(Fd);
    }
    ~TStateFile() { unlink(Path.c_str()); }

    std::string Path;
};

const std::string& StateFile()
{
    static const TStateFile File;
    return File.Path;
}

// The file rules with the fewest calls: open, fstat, flock, an open file
// description lock (a read lock for reading, a write lock for writing), pread
// or pwrite, close. A refused lock is retried briefly, as the program does: a
// lock that was just released by closing can still refuse the next open for
// a moment.
int RuledOpen(const char* Path, int Access)
{
    const int Fd = open(Path, Access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat Status;
    if (Fd < 0 || fstat(Fd, &Status) != 0 || !S_ISREG(Status.st_mode))
        std::abort();
    struct flock Record {};
    Record.l_type = Access == O_RDONLY ? F_RDLCK : F_WRLCK;
    Record.l_whence = SEEK_SET;
    const auto Retried = [](auto TryLock) {
        for (int Try = 0; TryLock() != 0; ++Try) {
            const timespec Pause{0, 1'000'000};
            if (Try == 20)
                std::abort();
            nanosleep(&Pause, nullptr);
        }
    };
    Retried([Fd] { return flock(Fd, LOCK_EX | LOCK_NB); });
    Retried([Fd, &Record] { return fcntl(Fd, F_OFD_SETLK, &Record); });
    return Fd;
}

int RuledRead(std::int32_t Offset, const char* Path)
{
    const int Fd = RuledOpen(Path, O_RDONLY);
    unsigned char Byte = 0;
    if (pread(Fd, &Byte, 1, Offset) != 1)
        std::abort();
    close(Fd);
    return Byte;
}

void RuledWrite(std::int32_t Offset, const char* Path, std::int32_t Value)
{
    const int Fd = RuledOpen(Path, O_WRONLY);
    const auto Byte = static_cast<unsigned char>(Value);
    if (pwrite(Fd, &Byte, 1, Offset) != 1)
        std::abort();
    close(Fd);
}

// No rules: open, pread or pwrite, close.
int BareRead(std::int32_t Offset, const char* Path)
{
    const int Fd = open(Path, O_RDONLY);
    unsigned char Byte = 0;
    if (Fd < 0 || pread(Fd, &Byte, 1, Offset) != 1)
        std::abort();
    close(Fd);
    return Byte;
}

void BareWrite(std::int32_t Offset, const char* Path, std::int32_t Value)
{
    const int Fd = open(Path, O_WRONLY);
    const auto Byte = static_cast<unsigned char>(Value);
    if (Fd < 0 || pwrite(Fd, &Byte, 1, Offset) != 1)
        std::abort();
    close(Fd);
}

void Read_Ours(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadStateByte(LivesAt, StateFile()));
}
void Read_Ruled(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(RuledRead(LivesAt, StateFile().c_str()));
}
void Read_Bare(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(BareRead(LivesAt, StateFile().c_str()));
}

void Write_Ours(benchmark::State& State)
{
    for (auto _ : State)
        WriteStateByte(LivesAt, StateFile(), 3);
}
void Write_Ruled(benchmark::State& State)
{
    for (auto _ : State)
        RuledWrite(LivesAt, StateFile().c_str(), 3);
}
void Write_Bare(benchmark::State& State)
{
    for (auto _ : State)
        BareWrite(LivesAt, StateFile().c_str(), 3);
}

// Reads the three bytes a Load shows from an open descriptor.
void PreadShown(int Fd)
{
    for (std::int32_t Offset : ReadBack) {
        unsigned char Byte = 0;
        if (Fd < 0 || pread(Fd, &Byte, 1, Offset) != 1)
            std::abort();
        benchmark::DoNotOptimize(Byte);
    }
}

// A Load: the lives byte and both coin digits, through one open.
void Load_Ours(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadStateTexts(StateFile()));
}
void Load_Ruled(benchmark::State& State)
{
    for (auto _ : State) {
        const int Fd = RuledOpen(StateFile().c_str(), O_RDONLY);
        PreadShown(Fd);
        close(Fd);
    }
}
void Load_Bare(benchmark::State& State)
{
    for (auto _ : State) {
        const int Fd = open(StateFile().c_str(), O_RDONLY);
        PreadShown(Fd);
        close(Fd);
    }
}

// A whole save as the program does it: one open that reads the five old
// bytes, writes the new ones, flushes, and reads back the three it shows.
void Save_Ours(benchmark::State& State)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(WriteStateTexts({"4", "42"}, StateFile()));
}

// Ours with the flush left out, through the same patch routine: beside
// Save_RuledUnflushed, our overhead on everything but the flush.
class TUnflushed : public TRandomAccessFile {
public:
    explicit TUnflushed(TExclusiveFile& File) : FFile(File) {}
    std::size_t Read(std::int64_t Offset, void* Buffer, std::size_t Count) override
    {
        return FFile.Read(Offset, Buffer, Count);
    }
    std::size_t Write(std::int64_t Offset, const void* Buffer, std::size_t Count) override
    {
        return FFile.Write(Offset, Buffer, Count);
    }
    std::optional<std::int64_t> Size() override { return FFile.Size(); }
    bool Resize(std::int64_t Length) override { return FFile.Resize(Length); }
    bool Flush() override { return true; }
    int LastError() const override { return FFile.LastError(); }

private:
    TExclusiveFile& FFile;
};

void Save_OursUnflushed(benchmark::State& State)
{
    const TBytePatch Patches[5] = {{0x275A, 4}, {0x27ED, 4}, {0x5944, 4}, {0x27EE, 4}, {0x5945, 4}};
    for (auto _ : State) {
        TExclusiveFile File(StateFile(), TExclusiveFile::TAccess::ReadWrite);
        TUnflushed Unflushed(File);
        PatchBytes(Unflushed, Patches, StateFile());
        for (std::int32_t Offset : ReadBack) {
            std::uint8_t Byte = 0;
            File.ReadBuffer(Offset, &Byte, 1);
            benchmark::DoNotOptimize(Byte);
        }
    }
}

// The fewest calls for the same: open, fstat (its size tells which bytes
// exist to be read back), flock, the record lock, five preads, five pwrites,
// fdatasync, three preads of what to show, and close.
void RuledSave(const char* Path, bool Flush)
{
    const int Fd = RuledOpen(Path, O_RDWR);
    unsigned char Old[5];
    for (int I = 0; I < 5; ++I)
        if (pread(Fd, &Old[I], 1, Offsets[I]) != 1)
            std::abort();
    for (std::int32_t Offset : Offsets) {
        const unsigned char Byte = 4;
        if (pwrite(Fd, &Byte, 1, Offset) != 1)
            std::abort();
    }
    if (Flush && fdatasync(Fd) != 0)
        std::abort();
    PreadShown(Fd);
    close(Fd);
}
void Save_Ruled(benchmark::State& State)
{
    for (auto _ : State)
        RuledSave(StateFile().c_str(), true);
}
// The same without the flush: the difference is the flush's own cost.
void Save_RuledUnflushed(benchmark::State& State)
{
    for (auto _ : State)
        RuledSave(StateFile().c_str(), false);
}
void Save_Bare(benchmark::State& State)
{
    for (auto _ : State) {
        const int Fd = open(StateFile().c_str(), O_RDWR);
        const unsigned char Four = 4;
        for (std::int32_t Offset : Offsets)
            if (Fd < 0 || pwrite(Fd, &Four, 1, Offset) != 1)
                std::abort();
        PreadShown(Fd);
        close(Fd);
    }
}

BENCHMARK(Read_Ours);
BENCHMARK(Read_Ruled);
BENCHMARK(Read_Bare);
BENCHMARK(Write_Ours);
BENCHMARK(Write_Ruled);
BENCHMARK(Write_Bare);
BENCHMARK(Load_Ours);
BENCHMARK(Load_Ruled);
BENCHMARK(Load_Bare);
BENCHMARK(Save_Ours);
BENCHMARK(Save_Ruled);
BENCHMARK(Save_OursUnflushed);
BENCHMARK(Save_RuledUnflushed);
BENCHMARK(Save_Bare);

// Keeps each run's time per iteration, for the ratios printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs)
            if (R.run_type == Run::RT_Iteration || R.aggregate_name == "median")
                Times[R.run_name.function_name] = R.GetAdjustedRealTime();
    }

    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // Ours against the ruled baseline is our own overhead; ruled against bare
    // is the price of the file rules themselves.
    std::printf("\n%-6s %14s %14s\n", "", "ours/ruled", "ruled/bare");
    for (const char* Kind : {"Read", "Write", "Load", "Save"}) {
        const std::string K = Kind;
        const auto& T = Reporter.Times;
        if (T.count(K + "_Ours") && T.count(K + "_Ruled") && T.count(K + "_Bare"))
            std::printf("%-6s %14.3f %14.3f\n", Kind, T.at(K + "_Ours") / T.at(K + "_Ruled"),
                        T.at(K + "_Ruled") / T.at(K + "_Bare"));
    }
    const auto& T = Reporter.Times;
    if (T.count("Save_OursUnflushed") && T.count("Save_RuledUnflushed"))
        std::printf("%-6s %14.3f   (a save with the flush left out)\n", "Save-",
                    T.at("Save_OursUnflushed") / T.at("Save_RuledUnflushed"));
    if (T.count("Save_Ruled") && T.count("Save_RuledUnflushed"))
        std::printf("\nthe flush's own cost: %.0f ns\n", T.at("Save_Ruled") - T.at("Save_RuledUnflushed"));
    benchmark::Shutdown();
    return 0;
}
