// A change of several bytes in place is all or nothing: every failure the
// system can report, made to happen at each step, leaves the file as it was.
#include "platform/core/BytePatch.h"
#include "platform/core/ExclusiveFile.h"
#include "state/StateFileFixture.h"

#include <optional>

namespace {

enum class TStep { Size, Read, Write, Resize, Flush };

// When a step fails: its Nth call, and with Persist every later one too.
// With Lands, a write fails after it was done: the byte is in the file, as
// when a network share loses the answer to a write that reached the disk.
struct TFault {
    TStep Step;
    int Nth;
    bool Persist = false;
    bool Lands = false;
};

// The system's code that each failed call reports: none of the codes a real
// call would give here, so that a code taken from the wrong call shows.
constexpr int Injected = 4242;

// A file that passes every call on to the real one but those its faults
// name. A failed read or write moves nothing, which is what EIO, ENOSPC and a
// short count of one byte all come to.
class TFaultyFile : public TRandomAccessFile {
public:
    TFaultyFile(TRandomAccessFile& Real, std::vector<TFault> Faults) : FReal(Real), FFaults(std::move(Faults)) {}

    std::size_t Read(std::int64_t Offset, void* Buffer, std::size_t Count) override
    {
        return Fails(TStep::Read) ? 0 : FReal.Read(Offset, Buffer, Count);
    }
    std::size_t Write(std::int64_t Offset, const void* Buffer, std::size_t Count) override
    {
        const TFault* Fault = Failing(TStep::Write);
        if (Fault && Fault->Lands)
            (void)FReal.Write(Offset, Buffer, Count);
        return Fault ? 0 : FReal.Write(Offset, Buffer, Count);
    }
    std::optional<std::int64_t> Size() override { return Fails(TStep::Size) ? std::nullopt : FReal.Size(); }
    bool Resize(std::int64_t Length) override { return !Fails(TStep::Resize) && FReal.Resize(Length); }
    bool Flush() override { return !Fails(TStep::Flush) && FReal.Flush(); }
    int LastError() const override { return FFailed ? Injected : FReal.LastError(); }

    [[nodiscard]] int Calls(TStep Step) const { return FCalls[static_cast<int>(Step)]; }

private:
    const TFault* Failing(TStep Step)
    {
        const int Call = ++FCalls[static_cast<int>(Step)];
        FFailed = false;
        for (const TFault& Fault : FFaults)
            if (Fault.Step == Step && (Call == Fault.Nth || (Fault.Persist && Call > Fault.Nth))) {
                FFailed = true;
                return &Fault;
            }
        return nullptr;
    }
    bool Fails(TStep Step) { return Failing(Step) != nullptr; }

    TRandomAccessFile& FReal;
    std::vector<TFault> FFaults;
    int FCalls[5] = {};
    bool FFailed = false;
};

// The save's five bytes in its order: lives, tens, tens mirror, units, units
// mirror; 7 lives and 42 coins.
const std::vector<TBytePatch> Save{{0x275A, 7}, {0x27ED, 4}, {0x5944, 4}, {0x27EE, 2}, {0x5945, 2}};

Bytes Saved(Bytes Data)
{
    Data.resize(std::max<std::size_t>(Data.size(), 0x5946), 0);
    for (const TBytePatch& Patch : Save)
        Data[static_cast<std::size_t>(Patch.Offset)] = Patch.Value;
    return Data;
}

struct TCase {
    const char* Name;
    std::vector<TFault> Faults;
    // A whole file, or one that ends after the units digit, which the save lengthens.
    std::size_t Size;
    // "read", "write" (put back whole), "partly" (putting back failed too), or
    // "unconfirmed" (put back, but the flush after it failed).
    const char* Outcome;
};

TEST_F(StateFile, EveryFailureOfASaveLeavesTheFileAsItWasOrSaysItIsPartlyChanged)
{
    constexpr std::size_t Whole = 30000;
    constexpr std::size_t Short = 0x27EF;
    const TFault Write5{TStep::Write, 5};
    const std::vector<TCase> Table{
        {"size unknown", {{TStep::Size, 1}}, Whole, "read"},
        {"read 1", {{TStep::Read, 1}}, Whole, "read"},
        {"read 3", {{TStep::Read, 3}}, Whole, "read"},
        {"read 5", {{TStep::Read, 5}}, Whole, "read"},
        {"write 1", {{TStep::Write, 1}}, Whole, "write"},
        {"write 2", {{TStep::Write, 2}}, Whole, "write"},
        {"write 3", {{TStep::Write, 3}}, Whole, "write"},
        {"write 4", {{TStep::Write, 4}}, Whole, "write"},
        {"write 5", {Write5}, Whole, "write"},
        {"flush", {{TStep::Flush, 1}}, Whole, "write"},
        {"write 4, after the mirror lengthened the file", {{TStep::Write, 4}}, Short, "write"},
        {"write 5, after the mirror lengthened the file", {Write5}, Short, "write"},
        {"flush of a lengthened file", {{TStep::Flush, 1}}, Short, "write"},
        {"write 2 lands, then reports failure", {{TStep::Write, 2, false, true}}, Whole, "write"},
        {"write 5 lands past the old end, then reports failure", {{TStep::Write, 5, false, true}}, Short, "write"},
        {"write 3 and every write after it", {{TStep::Write, 3, true}}, Whole, "partly"},
        {"write 5 and every write after it", {{TStep::Write, 5, true}}, Whole, "partly"},
        {"flush, and the flush after putting back", {{TStep::Flush, 1, true}}, Whole, "unconfirmed"},
        {"write 5 of a lengthened file, and cutting it back", {Write5, {TStep::Resize, 1}}, Short, "partly"},
    };
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Name);
        const Bytes Before = Pattern(Case.Size);
        WriteFile(File, Before);
        std::string Message;
        int Writes = 0;
        {
            TExclusiveFile Real(File, TExclusiveFile::TAccess::ReadWrite);
            TFaultyFile Faulty(Real, Case.Faults);
            try {
                PatchBytes(Faulty, Save, File);
                ADD_FAILURE() << "nothing was raised";
            } catch (const Exception& Error) {
                Message = Error.Message();
                // The cause of the first failure, not of a call after it.
                EXPECT_EQ(Error.SystemError(), Injected);
            }
            Writes = Faulty.Calls(TStep::Write);
        }
        const std::string Outcome = Case.Outcome;
        if (Outcome == "read") {
            EXPECT_EQ(Message, "Stream read error");
            EXPECT_EQ(Writes, 0) << "a byte was written before the old ones were all read";
        } else if (Outcome == "write") {
            EXPECT_EQ(Message, "Stream write error");
        } else if (Outcome == "partly") {
            EXPECT_EQ(Message, "Stream write error. The file " + File +
                                   " may now be partly changed: its old bytes could not be put back");
        } else {
            EXPECT_EQ(Message, "Stream write error. The file " + File +
                                   " may now be partly changed: its old bytes were written back, but the disk did "
                                   "not confirm them");
        }
        if (Outcome != "partly") {
            // With the flush refused the device may not have it, but the file does.
            EXPECT_TRUE(SameBytes(ReadFile(File), Before)) << "the file is not as it was";
        }
    }
}

TEST_F(StateFile, ASaveThatNothingStopsWritesEveryByteInOrderAndFlushesOnce)
{
    // Whole, short, and ending exactly where a byte of the save goes: that
    // byte has no old value and lengthens the file.
    for (std::size_t Size : {std::size_t{30000}, std::size_t{100}, std::size_t{0x275A}, std::size_t{0x5944},
                             std::size_t{0x5945}}) {
        SCOPED_TRACE(Size);
        WriteFile(File, Pattern(Size));
        {
            TExclusiveFile Real(File, TExclusiveFile::TAccess::ReadWrite);
            TFaultyFile Counting(Real, {});
            PatchBytes(Counting, Save, File);
            EXPECT_EQ(Counting.Calls(TStep::Write), 5);
            EXPECT_EQ(Counting.Calls(TStep::Flush), 1);
            EXPECT_EQ(Counting.Calls(TStep::Resize), 0);
        }
        EXPECT_TRUE(SameBytes(ReadFile(File), Saved(Pattern(Size))));
    }
}

// A byte that will not go back does not keep the others from going back.
TEST_F(StateFile, APutBackRefusedForOneByteStillPutsBackTheOthers)
{
    const Bytes Before = Pattern(30000);
    WriteFile(File, Before);
    {
        TExclusiveFile Real(File, TExclusiveFile::TAccess::ReadWrite);
        // The third write fails; the fourth is the first put back, the lives.
        TFaultyFile Faulty(Real, {{TStep::Write, 3}, {TStep::Write, 4}});
        EXPECT_THROW(PatchBytes(Faulty, Save, File), EWriteError);
    }
    Bytes Expected = Before;
    Expected[0x275A] = 7;
    EXPECT_TRUE(SameBytes(ReadFile(File), Expected));
}

// A file held by another opener is refused before anything is read or written.
TEST_F(StateFile, ASaveOfAFileHeldElsewhereIsRefusedWhole)
{
    WriteFile(File, Pattern(30000));
    {
        const TExclusiveFile Holder(File, TExclusiveFile::TAccess::Read);
        ExpectFailure<EFOpenError>([&] { (void)WriteStateBytes(File, Save, {}); }, "Cannot open file " + File);
    }
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(30000)));
}

} // namespace
