#include "state/StateValues.h"

#include "platform/core/Conversions.h"
#include "platform/core/Utf8.h"
#include "state/Functions.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Where the game keeps its values in a NESticle save state. The coin count
// is two decimal digits, tens first, each stored as its value (0x00 to 0x09);
// the game keeps a mirror of both digits further on.
constexpr std::int32_t LivesOffset = 0x275A;
constexpr std::int32_t CoinTensOffset = 0x27ED;
constexpr std::int32_t CoinUnitsOffset = 0x27EE;
constexpr std::int32_t CoinTensMirrorOffset = 0x5944;
constexpr std::int32_t CoinUnitsMirrorOffset = 0x5945;

// What the fields show, in this order.
constexpr std::int32_t Shown[] = {LivesOffset, CoinTensOffset, CoinUnitsOffset};

// The texts of the bytes at Shown.
TStateTexts Texts(const std::vector<std::uint8_t>& Bytes)
{
    return {IntToStr(Bytes[0]), IntToStr(Bytes[1]) + IntToStr(Bytes[2])};
}

// One coin digit, converted as a text of that one character: only "0" to
// "9" convert, and a failure names the whole character ("'x'", "''").
std::int32_t CoinDigit(const std::string& Coins, std::size_t Index)
{
    return StrToInt(std::string(CharacterAt(Coins, Index)));
}

} // namespace

TStateTexts ReadStateTexts(const std::string& FileName)
{
    // One open for all three: an emulator writing its state between two
    // opens would give lives from one state and coins from another.
    return Texts(ReadStateBytes(FileName, Shown));
}

std::string CoinsWithLeadingZero(const std::string& Coins)
{
    return CharacterCount(Coins) == 1 ? "0" + Coins : Coins;
}

TStateTexts WriteStateTexts(const TStateTexts& Typed, const std::string& FileName)
{
    // Every text is converted before the first write, so a bad digit never
    // leaves a coin count in the file that nobody typed.
    const std::int32_t Lives = StrToInt(Typed.Lives);
    const std::int32_t Tens = CoinDigit(Typed.Coins, 0);
    const std::int32_t Units = CoinDigit(Typed.Coins, 1);

    // One change through one open, so that no other program that locks the
    // file sees it half-saved, a failure puts every byte back, and what is
    // read back is what the save left, not what came after it. The order
    // keeps each digit beside its mirror. A lives value above 255 is left
    // out, as a single byte write would skip it.
    std::vector<TBytePatch> Patches;
    if (Lives <= 255)
        Patches.push_back({LivesOffset, static_cast<std::uint8_t>(Lives & 0xFF)});
    for (const auto& [Offset, Digit] : {std::pair{CoinTensOffset, Tens}, std::pair{CoinTensMirrorOffset, Tens},
                                        std::pair{CoinUnitsOffset, Units}, std::pair{CoinUnitsMirrorOffset, Units}})
        Patches.push_back({Offset, static_cast<std::uint8_t>(Digit)});
    return Texts(WriteStateBytes(FileName, Patches, Shown));
}
