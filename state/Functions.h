#pragma once

#include "platform/core/BytePatch.h"
#include "platform/core/Exceptions.h"

#include <cstdint>
#include <span>
#include <string>

// The only routines that touch a save-state file. Each call opens the file
// exclusively, moves its bytes, and closes it again.

// The byte at Offset, 0 to 255. Raises EFOpenError when the file cannot be
// opened and EReadError when there is no byte at Offset.
[[nodiscard]] std::int32_t ReadStateByte(std::int32_t Offset, const std::string& FileName);

// Stores the low eight bits of Value at Offset (-1 is stored as 0xFF). A Value
// above 255 does nothing at all, not even open the file. Raises EFOpenError
// when the file cannot be opened and EWriteError when the byte is not stored.
void WriteStateByte(std::int32_t Offset, const std::string& FileName, std::int32_t Value);

// Stores each patch's byte at its offset, in the order given, as one change
// through one exclusive open: every byte reaches the device, or the file is
// put back as it was before EWriteError is raised (see PatchBytes). Raises
// EFOpenError when the file cannot be opened, for reading and writing both.
void WriteStateBytes(const std::string& FileName, std::span<const TBytePatch> Patches);
