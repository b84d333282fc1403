// The PNG picture data (filter byte 0 before each row, then RGB or RGBA)
// as one zlib stream, deflated in bands of rows on the shared thread pool.
// Bands are cut by a fixed byte size, never by the thread count, so the
// bytes are the same on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "export/rgba_frame.h"

// The stream in pieces, in order: their concatenation is the zlib stream
// (header, the bands' deflate blocks, the Adler-32 of all rows). Empty when
// zlib failed or memory ran out.
std::vector<std::vector<uint8_t>> DeflatePictureData(const RgbaFrame& frame, bool alpha);
