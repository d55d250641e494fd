// The byte access on any system.
#include "platform/core/ExclusiveFile.h"
#include "state/StateFileFixture.h"

#include <optional>

namespace {

TEST_F(StateFile, WriteStoresTheLowEightBitsAndNothingElse)
{
    // Negative values wrap modulo 256: -9 is stored as 256 - 9 = 247, which is 0xF7.
    const std::vector<std::pair<std::int32_t, unsigned char>> Table{{0, 0x00}, {7, 0x07}, {255, 0xFF}, {-1, 0xFF},
                                                                    {-9, 0xF7}};
    const std::int32_t Offset = 0x27ED;
    for (const auto& [Value, Stored] : Table) {
        SCOPED_TRACE(Value);
        // Rebuilt for each row. At 0x27ED (10221) the pattern holds 0x7E, which no row stores, so
        // a write that did nothing would fail.
        const Bytes Before = Pattern(30000);
        WriteFile(File, Before);

        WriteStateByte(Offset, File, Value);

        Bytes Expected = Before;
        Expected[Offset] = Stored;
        EXPECT_TRUE(SameBytes(ReadFile(File), Expected));
        EXPECT_EQ(ReadStateByte(Offset, File), Stored);
    }
}

TEST_F(StateFile, ReadReturnsTheByteZeroExtended)
{
    WriteFile(File, Pattern(300));
    // Offset 36 holds 36 * 7 + 3 = 255, which would come back as -1 if the byte were
    // sign-extended; 299 is the last byte.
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
        // An attempt to open this missing file would raise EFOpenError and fail the test, so the
        // value must be checked first.
        WriteStateByte(10, Utf8(Dir / "missing.st0"), Value);
    }
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(100)));
    EXPECT_FALSE(fs::exists(Dir / "missing.st0"));
}

TEST_F(StateFile, AMovedFileIsClosedOnceByItsNewOwner)
{
    WriteFile(File, Pattern(100));
    const std::string Other = Utf8(Dir / "other.st0");
    WriteFile(Other, Pattern(50));

    // The optional lets First be destroyed early, while Second is still in use.
    std::optional<TExclusiveFile> First(std::in_place, File, TExclusiveFile::TAccess::Read);
    TExclusiveFile Second(std::move(*First));
    First.reset(); // closes nothing: the file now belongs to Second
    unsigned char Byte = 0;
    ASSERT_EQ(Second.Read(5, &Byte, 1), 1u);
    EXPECT_EQ(Byte, Pattern(100)[5]);

    // Assigned over, a file closes what it held and takes the other.
    TExclusiveFile Third(Other, TExclusiveFile::TAccess::Read);
    Third = std::move(Second);
    ASSERT_EQ(Third.Read(7, &Byte, 1), 1u);
    EXPECT_EQ(Byte, Pattern(100)[7]);
    // The other file is free again: we could not lock it were it still open.
    WriteStateByte(0, Other, 9);
    // The fixture checks that every handle is closed at the end.
}

TEST_F(StateFile, WritePastTheEndLengthensWithZeros)
{
    WriteFile(File, Pattern(100));
    WriteStateByte(0x5945, File, 7);

    Bytes Expected = Pattern(100);
    // 0x5945 is 22853, so the file grows to 22854 bytes, with zeros from 100 to 22852.
    Expected.resize(22854, 0);
    Expected[22853] = 0x07;
    EXPECT_TRUE(SameBytes(ReadFile(File), Expected));
}

TEST_F(StateFile, ReadAtOrPastTheEndRaises)
{
    WriteFile(File, Pattern(100));
    // The last byte is at 99, so 100 is the first offset to fail. For -1 only the exception and
    // its message are checked, not the system code.
    for (std::int32_t Offset : {100, 101, 0x275A, -1}) {
        SCOPED_TRACE(Offset);
        // Past the end the system reports no error of its own.
        ExpectFailure<EReadError>([&] { (void)ReadStateByte(Offset, File); }, "Stream read error",
                                  Offset >= 0 ? std::optional<int>(0) : std::nullopt);
    }
    EXPECT_TRUE(SameBytes(ReadFile(File), Pattern(100)));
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

    // With the file gone, the open fails and the message must carry the path's UTF-8 bytes as
    // given.
    fs::remove(FromUtf8(Odd));
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(3, Odd); }, "Cannot open file " + Odd);
}

TEST_F(StateFile, DirectoryIsRefusedByEither)
{
    // POSIX systems let a directory be opened for reading, so a successful open alone does not
    // prove a usable file.
    const std::string Folder = Utf8(Dir);
    ExpectFailure<EFOpenError>([&] { (void)ReadStateByte(0, Folder); }, "Cannot open file " + Folder);
    ExpectFailure<EFOpenError>([&] { WriteStateByte(0, Folder, 1); }, "Cannot open file " + Folder);
}

} // namespace
