/*
 * Runs StrToInt over a generated set of texts and compares it with ReferenceStrToInt, which gives
 * either a value or nothing; nothing means StrToInt must throw EConvertError with the exact
 * message. Fixed tables then pin known values and overflows without using the model, so a mistake
 * common to both readings can still show. IntToStr is checked on a few values of its own.
 */
#include "platform/core/Conversions.h"

#include "platform/core/Exceptions.h"
#include "platform/core/IntReference.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds each string of up to three characters over the 13-character alphabet, 1 + 13 + 169 + 2197
// = 2380 texts, then adds 20 longer ones at the range limits and at odd forms.
std::vector<std::string> ConversionCases()
{
    const std::string Alphabet = " +-$xX019aFg\t";
    std::vector<std::string> Cases{""};
    std::vector<std::string> Shorter{""};
    for (int Length = 1; Length <= 3; ++Length) {
        std::vector<std::string> Longer;
        for (const std::string& Prefix : Shorter)
            for (char C : Alphabet)
                Longer.push_back(Prefix + C);
        Cases.insert(Cases.end(), Longer.begin(), Longer.end());
        // Must follow the insert above: once moved from, Longer can't be relied on to hold its
        // texts.
        Shorter = std::move(Longer);
    }
    for (const char* Boundary : {"2147483647", "2147483648", "-2147483648", "-2147483649", "$FFFFFFFF",
                                 "$100000000", "0x7fffffff", " -0", "$000000001", "08", "0x", "0X1f", "-$1",
                                 "+0x1", "  12", "12 ", "1 2", "\xef\xbc\x91", "1\xd9\xa3", "00000000000000000001"})
        Cases.emplace_back(Boundary);
    return Cases;
}

TEST(StrToInt, AgreesWithTheReferenceModel)
{
    int Accepted = 0;
    for (const std::string& Text : ConversionCases()) {
        SCOPED_TRACE("text '" + Text + "'");
        const std::optional<std::int32_t> Expected = ReferenceStrToInt(Text);
        if (Expected) {
            ++Accepted;
            EXPECT_EQ(StrToInt(Text), *Expected);
        } else {
            try {
                (void)StrToInt(Text);
                // Records a failure without throwing, so the catch below is not entered and the
                // loop goes on to the next text.
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError& E) {
                EXPECT_EQ(E.Message(), "'" + Text + "' is not a valid integer value");
            }
        }
    }
    // The model must accept a fair share, or the comparison proves little.
    EXPECT_GT(Accepted, 200);
}

TEST(StrToInt, KnownValues)
{
    // Hexadecimal digits give the 32-bit pattern, so $FFFFFFFF is -1, while a decimal has to fit
    // the signed range.
    const std::vector<std::pair<std::string, std::int32_t>> Table{
        {"0", 0}, {"08", 8}, {"  -12", -12}, {"+7", 7}, {"$FFFFFFFF", -1}, {"x1F", 31}, {"0X10", 16},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"$80000000", INT32_MIN}, {"$000000001", 1},
    };
    for (const auto& [Text, Value] : Table) {
        SCOPED_TRACE(Text);
        EXPECT_EQ(StrToInt(Text), Value);
    }
}

TEST(StrToInt, ValuesBeyond32BitsFailEvenWhereA64BitSumWouldWrap)
{
    // 2^64 and 2^64 + 1 would wrap to 0 and 1 in a 64-bit accumulator.
    for (const std::string Text : {"2147483648", "-2147483649", "$100000000", "4294967296", "18446744073709551616",
                                   "18446744073709551617", "$10000000000000000", "$10000000000000001"}) {
        SCOPED_TRACE(Text);
        // 4294967296 and $100000000 are both 2^32, which cut to 32 bits would pass as 0.
        EXPECT_THROW((void)StrToInt(Text), EConvertError);
    }
}

TEST(IntToStr, PlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(255), "255");
    EXPECT_EQ(IntToStr(-1), "-1");
    // The one value whose magnitude, 2147483648, does not fit in 32 signed bits.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

} // namespace
