#include "support/FirstDifference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The comparison the file tests rest on: it must see every difference, a
// byte above 0x7F and a length included, and say where.
TEST(FirstDifference, NamesTheFirstDifferingOffsetAndBothBytesOrTheLengths)
{
    std::string Expected(30000, '\xAA');
    Expected[0x5945] = 0x05;
    struct TCase {
        const char* Name;
        std::string Actual;
        std::string Said;
    };
    std::string LivesChanged = Expected;
    LivesChanged[0x275A] = 0x07;
    std::string MirrorChanged = Expected;
    MirrorChanged[0x5945] = '\x85';
    const std::vector<TCase> Cases{
        {"the same", Expected, ""},
        {"one byte", LivesChanged, "the bytes differ first at offset 0x275A: 0x7 where 0xAA was expected"},
        {"the last byte, above 0x7F", MirrorChanged, "the bytes differ first at offset 0x5945: 0x85 where 0x5 was expected"},
        {"shorter", Expected.substr(0, 100), "the file holds 100 bytes where 30000 were expected; the first 100 are the same"},
        {"longer", Expected + '\0', "the file holds 30001 bytes where 30000 were expected; the first 30000 are the same"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(FirstDifference(Case.Actual, Expected), Case.Said) << Case.Name;
    // The same for bytes kept unsigned.
    const std::vector<unsigned char> Zeros(4, 0), OneSet{0, 0, 0xFF, 0};
    EXPECT_EQ(FirstDifference(OneSet, Zeros), "the bytes differ first at offset 0x2: 0xFF where 0x0 was expected");
}
