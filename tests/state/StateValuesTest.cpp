// The lives and coins texts over real files, on any system.
#include "state/StateFileFixture.h"
#include "state/StateValues.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr std::size_t LivesAt = 0x275A;
constexpr std::size_t TensAt = 0x27ED;
constexpr std::size_t UnitsAt = 0x27EE;
constexpr std::size_t TensMirrorAt = 0x5944;
constexpr std::size_t UnitsMirrorAt = 0x5945;

// A save state with 3 lives and 05 coins.
Bytes ThreeLivesFiveCoins(std::size_t Size = 30000)
{
    Bytes Data = Pattern(Size);
    Data[LivesAt] = 3;
    Data[TensAt] = 0;
    Data[UnitsAt] = 5;
    return Data;
}

TEST_F(StateFile, ReadShowsLivesAndBothDigitsWhole)
{
    struct TCase {
        unsigned char Lives, Tens, Units;
        TStateTexts Shown;
    };
    const std::vector<TCase> Table{
        {3, 0, 5, {"3", "05"}}, {0, 9, 9, {"0", "99"}}, {255, 1, 12, {"255", "112"}}, {200, 255, 255, {"200", "255255"}}};
    for (const TCase& Case : Table) {
        SCOPED_TRACE(Case.Shown.Lives + "/" + Case.Shown.Coins);
        Bytes Data = Pattern(30000);
        Data[LivesAt] = Case.Lives;
        Data[TensAt] = Case.Tens;
        Data[UnitsAt] = Case.Units;
        WriteFile(File, Data);
        EXPECT_EQ(ReadStateTexts(File), Case.Shown);
        EXPECT_TRUE(SameBytes(ReadFile(File), Data));
    }
}

TEST_F(StateFile, ReadOfAFileThatEndsBeforeTheCoinsGivesNoTexts)
{
    // The lives byte and the tens digit are there, the units digit is not.
    WriteFile(File, Pattern(UnitsAt));
    ExpectFailure<EReadError>([&] { (void)ReadStateTexts(File); }, "Stream read error");
    ExpectFailure<EFOpenError>([&] { (void)ReadStateTexts(File + "x"); }, "Cannot open file " + File + "x");
}

TEST(StateValues, OneCharacterCoinsGetALeadingZero)
{
    const std::vector<std::pair<std::string, std::string>> Table{
        {"7", "07"}, {"x", "0x"}, {"\xF0\x9F\x98\x80", "0\xF0\x9F\x98\x80"}, {"", ""}, {"42", "42"}, {"123", "123"}};
    for (const auto& [Typed, Padded] : Table) {
        SCOPED_TRACE(Typed);
        EXPECT_EQ(CoinsWithLeadingZero(Typed), Padded);
    }
}

TEST_F(StateFile, WriteStoresFiveBytesInPlaceOrNothing)
{
    struct TCase {
        TStateTexts Typed;
        // Lives, tens, tens mirror, units, units mirror; -1 leaves the byte as it was.
        std::array<int, 5> Written;
        std::string Error;
    };
    const std::array<int, 5> Nothing{-1, -1, -1, -1, -1};
    const std::string Smiley = "\xF0\x9F\x98\x80";
    const std::vector<TCase> Table{
        {{"3", "07"}, {3, 0, 0, 7, 7}, ""},
        {{"5", "42"}, {5, 4, 4, 2, 2}, ""},
        {{"3", "123"}, {3, 1, 1, 2, 2}, ""},
        {{"-1", "42"}, {255, 4, 4, 2, 2}, ""},
        {{"$F", "00"}, {15, 0, 0, 0, 0}, ""},
        {{" 5", "42"}, {5, 4, 4, 2, 2}, ""},
        // The file holds 3 lives: every failing row types another, so that a
        // lives byte written before the coins fail would show.
        {{"5 ", "42"}, Nothing, "'5 ' is not a valid integer value"},
        {{"4", "1x"}, Nothing, "'x' is not a valid integer value"},
        {{"4", "-1"}, Nothing, "'-' is not a valid integer value"},
        {{"4", ""}, Nothing, "'' is not a valid integer value"},
        {{"4", "0"}, Nothing, "'' is not a valid integer value"},
        {{"z", "05"}, Nothing, "'z' is not a valid integer value"},
        // A character outside ASCII is named whole, never half of it.
        {{"4", Smiley + "1"}, Nothing, "'" + Smiley + "' is not a valid integer value"},
        {{"4", "1" + Smiley}, Nothing, "'" + Smiley + "' is not a valid integer value"},
        {{"4", "\xC3\xA9"}, Nothing, "'\xC3\xA9' is not a valid integer value"},
    };
    const std::array<std::size_t, 5> Offsets{LivesAt, TensAt, TensMirrorAt, UnitsAt, UnitsMirrorAt};
    for (const TCase& Case : Table) {
        SCOPED_TRACE("lives '" + Case.Typed.Lives + "', coins '" + Case.Typed.Coins + "'");
        WriteFile(File, ThreeLivesFiveCoins());
        Bytes Expected = ThreeLivesFiveCoins();
        for (std::size_t I = 0; I < Offsets.size(); ++I)
            if (Case.Written[I] >= 0)
                Expected[Offsets[I]] = static_cast<unsigned char>(Case.Written[I]);

        if (Case.Error.empty())
            WriteStateTexts(Case.Typed, File);
        else
            ExpectFailure<EConvertError>([&] { WriteStateTexts(Case.Typed, File); }, Case.Error);
        EXPECT_TRUE(SameBytes(ReadFile(File), Expected));
    }
}

TEST_F(StateFile, AWriteReturnsWhatTheFileThenHolds)
{
    WriteFile(File, ThreeLivesFiveCoins());
    EXPECT_EQ(WriteStateTexts({"-1", "098"}, File), (TStateTexts{"255", "09"}));
    EXPECT_EQ(ReadStateTexts(File), (TStateTexts{"255", "09"}));
}

// Another program rewrites the file every millisecond, each time whole, under
// the same exclusive rules but without waiting when kept out (here a thread of
// ours: the locks and share modes keep two opens apart within one process
// too). Each Load must show one of the states it wrote, never lives from one
// and coins from the other.
TEST_F(StateFile, ALoadShowsTheFileAsItWasAtOneInstant)
{
    const TStateTexts First{"3", "05"};
    const TStateTexts Second{"7", "42"};
    WriteFile(File, ThreeLivesFiveCoins());
    std::atomic<bool> Done{false};
    std::atomic<int> Rewrites{0};
    std::thread Writer([&] {
        for (bool Turn = false; !Done; Turn = !Turn) {
            if (WriteAlone(File, {LivesAt, TensAt, UnitsAt}, Turn ? Bytes{7, 4, 2} : Bytes{3, 0, 5}))
                ++Rewrites;
            // Kept out or not, it lets a Load in before the next try.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    int Shown = 0;
    // Enough Loads, and enough rewrites while they ran, with a bound.
    for (int Load = 0; Load < 20000 && (Load < 500 || Rewrites < 50); ++Load) {
        try {
            const TStateTexts Texts = ReadStateTexts(File);
            ++Shown;
            if (Texts != First && Texts != Second) {
                ADD_FAILURE() << "Load " << Load << " shows lives " << Texts.Lives << " and coins " << Texts.Coins
                              << ", a state never written";
                break;
            }
        } catch (const EFOpenError&) {
            // Kept out while the writer holds the file.
        }
    }
    Done = true;
    Writer.join();
    EXPECT_GT(Shown, 0);
    EXPECT_GE(Rewrites, 50) << "the file was hardly rewritten while it was loaded";
}

TEST_F(StateFile, WriteLengthensAShortFileAndKeepsTheRest)
{
    Bytes Data = ThreeLivesFiveCoins(UnitsAt + 1);
    WriteFile(File, Data);
    WriteStateTexts({"4", "61"}, File);
    Data.resize(UnitsMirrorAt + 1, 0);
    Data[LivesAt] = 4;
    Data[TensAt] = Data[TensMirrorAt] = 6;
    Data[UnitsAt] = Data[UnitsMirrorAt] = 1;
    EXPECT_TRUE(SameBytes(ReadFile(File), Data));
}

TEST_F(StateFile, ABadLivesTextIsReportedBeforeAMissingFile)
{
    const std::string Missing = Utf8(Dir / "missing.st0");
    ExpectFailure<EConvertError>([&] { WriteStateTexts({"q", "05"}, Missing); }, "'q' is not a valid integer value");
    ExpectFailure<EFOpenError>([&] { WriteStateTexts({"3", "05"}, Missing); }, "Cannot open file " + Missing);
    EXPECT_FALSE(fs::exists(Dir / "missing.st0"));
}

} // namespace
