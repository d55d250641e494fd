#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>

// Where two runs of a file's bytes first differ and what each holds there,
// or how their lengths differ where one begins the other; empty where they
// are the same. A failing comparison of two 30,000-byte files says this,
// which a dump of both does not.
template <typename TBytes>
std::string FirstDifference(const TBytes& Actual, const TBytes& Expected)
{
    const auto Hex = [](std::size_t Value) {
        std::ostringstream Text;
        Text << "0x" << std::uppercase << std::hex << Value;
        return Text.str();
    };
    const auto Byte = [](auto Value) { return static_cast<std::size_t>(static_cast<unsigned char>(Value)); };
    const auto ActualSize = static_cast<std::size_t>(Actual.size());
    const auto ExpectedSize = static_cast<std::size_t>(Expected.size());
    const std::size_t Common = std::min(ActualSize, ExpectedSize);
    for (std::size_t At = 0; At < Common; ++At)
        if (Byte(Actual[At]) != Byte(Expected[At]))
            return "the bytes differ first at offset " + Hex(At) + ": " + Hex(Byte(Actual[At])) + " where " +
                   Hex(Byte(Expected[At])) + " was expected";
    if (ActualSize != ExpectedSize)
        return "the file holds " + std::to_string(ActualSize) + " bytes where " + std::to_string(ExpectedSize) +
               " were expected; the first " + std::to_string(Common) + " are the same";
    return {};
}
