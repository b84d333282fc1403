// The byte copy of one member record, shared by packing and extraction.
#pragma once

#include <cstdint>

#include "platform/file.h"

// Member bytes move through one buffer of this size, never the whole member.
inline constexpr uint32_t kMemberCopyChunk = 16000;

// Copies exactly `count` bytes from `from` to `to`. False when a read fails,
// `from` ends before `count` bytes, or a write fails; the copy stops there.
bool CopyMemberBytes(FileHandle from, FileHandle to, uint64_t count);
