#pragma once

#include <cstdint>
#include <span>
#include <string>

class TRandomAccessFile;

// One byte of a file to be replaced: where, and by what.
struct TBytePatch {
    std::int64_t Offset;
    std::uint8_t Value;
};

// Replaces the bytes of an open file in the order given, as one change: all
// of them reach the device, or none. It reads the bytes it will replace, writes
// the new ones, and flushes. When a write or the flush fails it writes the old
// bytes back (the failed write's own byte too), cuts the file to its old length
// if the writes lengthened it, flushes again, and only then raises EWriteError
// "Stream write error". Should a byte or the length not go back, or the
// flush after putting them back fail, the EWriteError says that the file
// (named by FileName) may now be partly changed, and which of the two
// happened. A failed read of the old bytes raises EReadError "Stream read
// error" before anything is written. Each carries the system's code of the
// first call that failed. A write past the end lengthens the file; the gap
// reads back as zeros.
void PatchBytes(TRandomAccessFile& File, std::span<const TBytePatch> Patches, const std::string& FileName);
