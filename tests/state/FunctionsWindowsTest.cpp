// The byte access where only Windows can show it: a file that another
// process merely holds open cannot be opened.
#include "state/StateFileFixture.h"

#include "platform/core/Utf16.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

int OpenHandles()
{
    DWORD Count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &Count);
    return static_cast<int>(Count);
}

namespace {

std::wstring Wide(const std::string& Path)
{
    return PathToUtf16(Path).value();
}

} // namespace

bool WriteAlone(const std::string& Path, const std::vector<std::size_t>& Offsets, const Bytes& Values)
{
    const HANDLE File = CreateFileW(Wide(Path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return false;
    bool Written = true;
    for (std::size_t I = 0; Written && I < Offsets.size(); ++I) {
        OVERLAPPED At{};
        At.Offset = static_cast<DWORD>(Offsets[I]);
        DWORD Moved = 0;
        Written = WriteFile(File, &Values[I], 1, &Moved, &At) && Moved == 1;
    }
    CloseHandle(File);
    return Written;
}

namespace {

// This test program, started with "--hold <path>", opens the file as any
// program would (sharing everything), says so on its output, and keeps it
// open until its input closes. With "--hold-alone <path> <ms>" it opens the
// file sharing nothing, as a virus scanner looks at a file just written, and
// lets go after that many milliseconds.
int Hold(const char* Path, std::optional<DWORD> AloneFor = std::nullopt)
{
    const DWORD Share = AloneFor ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE File =
        CreateFileW(Wide(Path).c_str(), GENERIC_READ, Share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return 1;
    DWORD Moved = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "y", 1, &Moved, nullptr);
    if (AloneFor) {
        Sleep(*AloneFor);
    } else {
        char Ignored;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &Ignored, 1, &Moved, nullptr) && Moved > 0) {
        }
    }
    CloseHandle(File);
    return 0;
}

// Another process holding a file open, until destroyed; with AloneForMs, one
// that holds it alone for that long.
class THolder {
public:
    explicit THolder(const std::string& Path, std::optional<int> AloneForMs = std::nullopt)
    {
        SECURITY_ATTRIBUTES Inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE ChildOut = nullptr;
        HANDLE ChildIn = nullptr;
        if (!CreatePipe(&FromChild, &ChildOut, &Inherit, 0) || !CreatePipe(&ChildIn, &ToChild, &Inherit, 0))
            return;
        SetHandleInformation(FromChild, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(ToChild, HANDLE_FLAG_INHERIT, 0);

        wchar_t Self[MAX_PATH];
        GetModuleFileNameW(nullptr, Self, MAX_PATH);
        std::wstring Command = L"\"" + std::wstring(Self) + (AloneForMs ? L"\" --hold-alone \"" : L"\" --hold \"") +
                               Wide(Path) + L"\"";
        if (AloneForMs)
            Command += L" " + std::to_wstring(*AloneForMs);
        STARTUPINFOW Startup{};
        Startup.cb = sizeof(Startup);
        Startup.dwFlags = STARTF_USESTDHANDLES;
        Startup.hStdInput = ChildIn;
        Startup.hStdOutput = ChildOut;
        Startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        Started = CreateProcessW(nullptr, Command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &Child);
        CloseHandle(ChildOut);
        CloseHandle(ChildIn);
        char Ready = 0;
        DWORD Moved = 0;
        Holding = Started && ReadFile(FromChild, &Ready, 1, &Moved, nullptr) && Moved == 1 && Ready == 'y';
    }

    ~THolder()
    {
        CloseHandle(ToChild); // the child lets go when its input closes
        if (Started) {
            WaitForSingleObject(Child.hProcess, 10000);
            CloseHandle(Child.hProcess);
            CloseHandle(Child.hThread);
        }
        CloseHandle(FromChild);
    }

    bool Holding = false;

private:
    HANDLE FromChild = nullptr;
    HANDLE ToChild = nullptr;
    PROCESS_INFORMATION Child{};
    BOOL Started = FALSE;
};

TEST_F(StateFile, FileHeldOpenByAnotherProcessIsRefusedUntilReleased)
{
    WriteFile(File, Pattern(100));
    {
        // It lets go only when told, after both calls: neither may wait for it.
        THolder Holder(File);
        ASSERT_TRUE(Holder.Holding);
        ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, File); }, "Cannot open file " + File,
                                   ERROR_SHARING_VIOLATION);
        ExpectFailure<EFOpenError>([&] { WriteStateByte(0, File, 1); }, "Cannot open file " + File,
                                   ERROR_SHARING_VIOLATION);
    }
    WriteStateByte(0, File, 0x42);
    EXPECT_EQ(ReadStateByte(0, File), 0x42);
}

// A scanner or indexer that opens a file alone for a moment, as they do the
// moment a file has been written, delays a Load or a save but fails neither.
TEST_F(StateFile, FileHeldAloneForAMomentIsWaitedFor)
{
    WriteFile(File, Pattern(30000));
    const std::int32_t Lives[] = {0x275A};
    {
        THolder Scanner(File, 50);
        ASSERT_TRUE(Scanner.Holding);
        EXPECT_EQ(ReadStateBytes(File, Lives), std::vector<std::uint8_t>{Pattern(30000)[0x275A]});
    }
    {
        THolder Scanner(File, 50);
        ASSERT_TRUE(Scanner.Holding);
        const TBytePatch Patch[] = {{0x275A, 9}};
        EXPECT_EQ(WriteStateBytes(File, Patch, Lives), std::vector<std::uint8_t>{9});
    }
    Bytes Saved = Pattern(30000);
    Saved[0x275A] = 9;
    EXPECT_TRUE(SameBytes(ReadFile(File), Saved));
}

// A pipe opened by name is no save state: it is refused as a file that cannot
// be opened, and our end of it is let go at once, so that the pipe's owner
// sees its client gone and the next client gets in.
TEST_F(StateFile, PipeIsRefusedAndLetGoAtOnce)
{
    const std::string Name = "\\\\.\\pipe\\qz-state-test-" + std::to_string(GetCurrentProcessId());
    const HANDLE Server = CreateNamedPipeW(Wide(Name).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 64,
                                           64, 0, nullptr);
    ASSERT_NE(Server, INVALID_HANDLE_VALUE);
    const auto ClientGone = [&] {
        DWORD Waiting = 0;
        return !PeekNamedPipe(Server, nullptr, 0, nullptr, &Waiting, nullptr) && GetLastError() == ERROR_BROKEN_PIPE;
    };
    const std::function<void()> Accesses[] = {[&] { (void)ReadStateByte(0, Name); }, [&] { WriteStateByte(0, Name, 1); }};
    for (const auto& Access : Accesses) {
        ConnectNamedPipe(Server, nullptr); // listens, without waiting
        ExpectFailure<EFOpenError>(Access, "Cannot open file " + Name);
        EXPECT_TRUE(ClientGone()) << "the pipe is still held open";
        DisconnectNamedPipe(Server);
    }
    ConnectNamedPipe(Server, nullptr);
    const HANDLE Next = CreateFileW(Wide(Name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(Next, INVALID_HANDLE_VALUE) << "the next client is kept out";
    if (Next != INVALID_HANDLE_VALUE)
        CloseHandle(Next);
    CloseHandle(Server);
}

// Windows allows a name with an unpaired surrogate, which no UTF-8 text
// holds: it reaches the file calls unchanged from its UTF-8 path form.
TEST_F(StateFile, NameWithAnUnpairedSurrogateIsReadAndWritten)
{
    std::wstring Name = Wide(Utf8(Dir)) + L"\\game";
    Name += static_cast<wchar_t>(0xD800);
    Name += L".st0";
    const Bytes Data = Pattern(100);
    const HANDLE Made = CreateFileW(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Made == INVALID_HANDLE_VALUE) {
        // Wine keeps its files under names in UTF-8, which has no such unit;
        // a system that refuses the name where it takes others is skipped.
        const DWORD Error = GetLastError();
        WriteFile(File, Data);
        ASSERT_TRUE(fs::exists(File)) << "the folder takes no file at all: " << Error;
        GTEST_SKIP() << "this system refuses names with an unpaired surrogate (error " << Error << ")";
    }
    DWORD Written = 0;
    WriteFile(Made, Data.data(), static_cast<DWORD>(Data.size()), &Written, nullptr);
    CloseHandle(Made);

    const std::string Path = PathToUtf8(Name);
    EXPECT_EQ(ReadStateByte(10, Path), Data[10]);
    WriteStateByte(10, Path, 0x42);
    EXPECT_EQ(ReadStateByte(10, Path), 0x42);
    DeleteFileW(Name.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--hold")
        return Hold(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--hold-alone")
        return Hold(argv[2], static_cast<DWORD>(std::stoul(argv[3])));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
