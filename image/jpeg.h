// JPEG decoding into DIB blocks.
#pragma once

#include <cstdint>

#include "image/dib.h"
#include "platform/allocation_budget.h"

// size < 0: `source` is the path of a JPEG file (zero-terminated);
// size >= 0: `source` is a buffer of `size` bytes. Gives a new 16-bit RGB565
// block holding the picture bottom-up, or null.
MemHandle LoadJpeg565(const void* source, int32_t size);

// LoadJpeg565(path, -1).
MemHandle LoadJpegFile565(const char* path);

// The straightforward 16-bit path: decode the whole picture to BGR rows in a
// buffer, then convert them by shifts. LoadJpeg565 gives the same block in
// one pass, converting each row as it is decoded; this one stays to prove it.
MemHandle LoadJpeg565ByConversion(const void* source, int32_t size);

// A new 24-bit block (blue, green, red) decoded straight into its rows, or
// null when the file is not a JPEG, declares a picture its bytes cannot hold,
// or the block cannot be made. Decoding stops at the first damage; the rows
// not decoded stay black.
MemHandle LoadJpegFile24(const char* path);

// LoadJpegFile565 and LoadJpegFile24 held to `budget`: the block is taken
// from it before it is made, and the decoder's working memory may not pass
// what is left. Null, with the refusal noted in the budget, for a picture
// that does not fit.
MemHandle LoadJpegFile565Within(const char* path, AllocationBudget& budget);
MemHandle LoadJpegFile24Within(const char* path, AllocationBudget& budget);
