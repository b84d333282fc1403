// The container header on disk, one little-endian field at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "container/format.h"
#include "container/result.h"
#include "platform/file.h"
#include "platform/file_bytes.h"

// One write per field: the magic, then the fields in their order.
bool WriteTyxHeader(FileHandle file, const TyxHeader& header);

// E_FAIL when the magic is not "TYX " (checked before anything else is read),
// E_ACCESSDENIED when a read fails or the data ends inside the header.
TyxResult ReadTyxHeader(FileHandle file, TyxHeader* header);

// The header's bytes as WriteTyxHeader puts them into a file.
std::vector<uint8_t> TyxHeaderBytes(const TyxHeader& header);

// The same from the first `size` bytes of the data (kTyxHeaderSize needed).
TyxResult ParseTyxHeader(const uint8_t* bytes, size_t size, TyxHeader* header);
