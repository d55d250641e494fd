#pragma once

#include "platform/core/BytePatch.h"
#include "platform/core/Exceptions.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The only routines that touch a save-state file. Each call opens the file
// exclusively, moves its bytes, and closes it again: every look at the file
// is one open, so what it reads is the file as it was at one instant.

// The byte at Offset, 0 to 255. Raises EFOpenError when the file cannot be
// opened and EReadError when there is no byte at Offset.
[[nodiscard]] std::int32_t ReadStateByte(std::int32_t Offset, const std::string& FileName);

// The bytes at each of Offsets, in their order, through one exclusive open.
// Raises as ReadStateByte does.
[[nodiscard]] std::vector<std::uint8_t> ReadStateBytes(const std::string& FileName,
                                                       std::span<const std::int32_t> Offsets);

// Stores the low eight bits of Value at Offset (-1 is stored as 0xFF). A Value
// above 255 does nothing at all, not even open the file. Raises EFOpenError
// when the file cannot be opened and EWriteError when the byte is not stored.
void WriteStateByte(std::int32_t Offset, const std::string& FileName, std::int32_t Value);

// Stores each patch's byte at its offset, in the order given, as one change
// through one exclusive open: every byte reaches the device, or the file is
// put back as it was before EWriteError is raised (see PatchBytes). Then,
// before letting the file go, reads back the bytes at ReadBack: what the
// device now holds, with no other program between the save and the look.
// Raises EFOpenError when the file cannot be opened, for reading and writing
// both, and EReadError when the read-back fails, the change then being made.
[[nodiscard]] std::vector<std::uint8_t> WriteStateBytes(const std::string& FileName,
                                                        std::span<const TBytePatch> Patches,
                                                        std::span<const std::int32_t> ReadBack);
