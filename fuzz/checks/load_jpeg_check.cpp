/*
 * Holds two JPEG loaders against one reference decode made straight through libjpeg. The same
 * bytes go to LoadJpeg565 from memory and to LoadJpegFile24 through a file in the workspace. Each
 * returned block is first checked for its shape, and its pixels are compared only when that shape
 * held, because the row addresses are computed from the reference's size. Both blocks are gone
 * before the leak check looks for what is left.
 */
#include "fuzz/checks/input_checks.h"

#include <limits>

#include "fuzz/checks/invariants.h"
#include "fuzz/checks/reference_jpeg.h"
#include "fuzz/checks/workspace.h"
#include "image/dib.h"
#include "image/jpeg.h"
#include "platform/block_owner.h"

namespace {

// Pictures above this are only checked for their shape, to keep runs fast.
constexpr uint64_t kMaxComparedPixels = 4u << 20;

// The low bits are cut off, not rounded: 255, 128, 8 gives 31, 32, 1, packed as 0xFC01.
uint16_t ToRgb565(const uint8_t* rgb) {
    return static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
}

// Block row r holds picture row height - 1 - r.
const uint8_t* ReferenceRow(const ReferenceJpeg& ref, int blockRow) {
    size_t row = static_cast<size_t>(ref.height - 1 - blockRow);
    return ref.rgb.data() + row * static_cast<size_t>(ref.width) * 3;
}

// A row 3 pixels wide has 6 bytes of pixels in a stride of 8, which leaves the two bytes tested at
// the end.
bool Rgb565RowMatches(const uint8_t* blockRow, const uint8_t* refRow, int width) {
    for (int x = 0; x < width; ++x) {
        uint16_t want = ToRgb565(refRow + 3 * x);
        if (LoadU16(blockRow, 2 * static_cast<size_t>(width), 2 * x) != want)
            return false;
    }
    // The pad word of an odd-width row stays zero.
    return width % 2 == 0 || (blockRow[2 * width] == 0 && blockRow[2 * width + 1] == 0);
}

// The block stores blue first and the reference red first, so byte c of a pixel is matched with
// byte 2 - c. Pad bytes are not compared.
bool BgrRowMatches(const uint8_t* blockRow, const uint8_t* refRow, int width) {
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
            if (blockRow[3 * x + c] != refRow[3 * x + 2 - c])
                return false;
    return true;
}

// Needs a block whose shape already passed CheckBlock, since nothing here tests that the rows lie
// inside it.
void ComparePixels(MemHandle block, const ReferenceJpeg& ref, uint16_t bits, const char* what,
                   Problems& problems) {
    const BlockLock lock(block);
    const uint8_t* rows = DibBits(lock.bytes());
    uint64_t stride = RowStride(static_cast<uint64_t>(ref.width), bits);
    for (int r = 0; r < ref.height; ++r) {
        const uint8_t* blockRow = rows + stride * r;
        bool same = bits == 16 ? Rgb565RowMatches(blockRow, ReferenceRow(ref, r), ref.width)
                               : BgrRowMatches(blockRow, ReferenceRow(ref, r), ref.width);
        if (!same) {
            problems.add(std::string(what) + ": block row " + std::to_string(r) +
                         " differs from libjpeg's decode");
            // One message per block is enough; a shifted picture would otherwise report nearly
            // every row.
            break;
        }
    }
}

void CheckDecoded(const OwnedBlock& owned, const ReferenceJpeg& ref, uint16_t bits,
                  const char* what, Problems& problems) {
    // A null block passes without a message, even where libjpeg decoded the picture.
    const MemHandle block = owned.get();
    if (!block)
        return;
    if (!ref.headerRead) {
        problems.add(std::string(what) + " gave a block for bytes libjpeg reads no header from");
    } else {
        // Collected apart from the caller's problems, so that an earlier complaint about the other
        // loader does not stop this block's pixel comparison.
        Problems shape;
        CheckBlock(block, {bits, ref.width, ref.height, true}, what, shape);
        problems.add(shape.text());
        // After a warning the 24-bit block keeps only the rows before it.
        bool comparable = ref.decoded && (bits == 16 || !ref.warned);
        if (shape.empty() && comparable)
            ComparePixels(block, ref, bits, what, problems);
    }
}

} // namespace

std::string CheckLoadJpegInput(const uint8_t* data, size_t size) {
    // LoadJpeg565 takes its size as int32_t, so a larger size would not survive the cast below.
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return {};
    ReferenceJpeg ref = DecodeReferenceJpeg(data, size, kMaxComparedPixels);
    std::string path = FuzzWorkspace::Get().writeInput("input.jpg", data, size);
    if (path.empty())
        return "cannot write the input file";
    Problems problems;
    ResourceSnapshot before = TakeSnapshot();
    {
        const OwnedBlock block(LoadJpeg565(data, static_cast<int32_t>(size)));
        // A stream that fails part-way gives no 16-bit block.
        if (block && ref.attempted && !ref.decoded)
            problems.add("LoadJpeg565 gave a block for a stream that fails to decode");
        CheckDecoded(block, ref, 16, "LoadJpeg565", problems);
        // The temporary owner lives until the end of this statement, so this block is freed before
        // the leak check.
        CheckDecoded(OwnedBlock(LoadJpegFile24(path.c_str())), ref, 24, "LoadJpegFile24", problems);
    }
    CheckNothingLeaked(before, problems);
    return problems.text();
}
