// Reading and writing whole fields of an open file: exact byte counts and
// little-endian 32-bit integers.
#pragma once

#include <cstdint>

#include "platform/file.h"

// Reads exactly `size` bytes, looping over short reads. False on a read
// error or when the file ends first.
bool ReadExactly(FileHandle file, void* buffer, uint32_t size);

bool ReadU32Le(FileHandle file, uint32_t* value);
bool ReadI32Le(FileHandle file, int32_t* value);
bool WriteU32Le(FileHandle file, uint32_t value);
bool WriteI32Le(FileHandle file, int32_t value);
