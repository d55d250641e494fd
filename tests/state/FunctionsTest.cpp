// The byte access on any system.
#include "state/StateFileFixture.h"

namespace {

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
        WriteStateByte(10, Utf8(Dir / "missing.st0"), Value);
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
    const std::string Missing = Utf8(Dir / "missing.st0");
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, Missing); }, "Cannot open file " + Missing);
    ExpectFailure<EFOpenError>([&] { WriteStateByte(0, Missing, 1); }, "Cannot open file " + Missing);
    EXPECT_FALSE(fs::exists(Missing));
}

TEST_F(StateFile, UnusualPathsWorkAndAppearUnchangedInMessages)
{
    const std::string Odd = Utf8(Dir / fs::path(u8"Mario's 'best' Zürich – 1.st1"));
    WriteFile(Odd, Pattern(50));
    WriteStateByte(3, Odd, 0x99);
    EXPECT_EQ(ReadStateByte(3, Odd), 0x99);

    fs::remove(FromUtf8(Odd));
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(3, Odd); }, "Cannot open file " + Odd);
}

TEST_F(StateFile, DirectoryIsRefusedByEither)
{
    const std::string Folder = Utf8(Dir);
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, Folder); }, "Cannot open file " + Folder);
    ExpectFailure<EFOpenError>([&] { WriteStateByte(0, Folder, 1); }, "Cannot open file " + Folder);
}

} // namespace
