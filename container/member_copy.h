// The byte copy of one member record, shared by packing and extraction.
#pragma once

#include <cstdint>

#include "platform/file.h"

// Member bytes move through one buffer of this size, never the whole member.
inline constexpr uint32_t kMemberCopyChunk = 16000;

enum class CopyEnd { Done, ReadFailed, WriteFailed };

// Copies exactly `count` bytes from `from` to `to`. ReadFailed when a read
// fails or `from` ends before `count` bytes; the copy stops at the first
// failure.
CopyEnd CopyMemberBytes(FileHandle from, FileHandle to, uint64_t count);

// True when a file of `size` bytes fits a record, whose length is 32 bits.
bool FitsMemberRecord(uint64_t size);
