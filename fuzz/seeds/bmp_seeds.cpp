/*
 * Builds small BMP files that serve as starting inputs. Masks come from EncodeMaskBmp; the others
 * are put together by MakeBmp from a layout, as file header, info header, colour table and pixel
 * bytes in that order. The layout can also describe odd files, such as zeroed size fields, a short
 * colour table or rows stored top down. Pixel bytes are a plain counting pattern whatever the
 * compression field says.
 */
#include "export/bmp_writer.h"
#include "fuzz/seeds/seeds.h"
#include "platform/byte_order.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Seeds fill this by position, so the field order matters: {40, 7, 3, 4, 0, 5} is a 7 x 3 picture
// of 4 bits with 5 colours.
struct BmpLayout {
    uint32_t headerSize = 40; // 12, 40, 108 or 124
    int32_t width = 4;
    int32_t height = 4;
    uint16_t bitCount = 4;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    bool sizeImageZero = false;
    bool offBitsZero = false;
};

// Number of colour table entries: an explicit count wins, else 16 for 4 bits, 256 for 8 and none
// above 8.
uint32_t Colours(const BmpLayout& b) {
    if (b.clrUsed)
        return b.clrUsed;
    return b.bitCount <= 8 ? 1u << b.bitCount : 0;
}

void PutInfoHeader(Bytes& out, const BmpLayout& b, uint32_t sizeImage) {
    // The 12-byte kind has 16-bit sizes and ends after the bit count, so compression and the later
    // fields have no place in it.
    if (b.headerSize == 12) {
        PutU32Le(out, 12);
        PutU16Le(out, static_cast<uint16_t>(b.width));
        PutU16Le(out, static_cast<uint16_t>(b.height));
        PutU16Le(out, 1);
        PutU16Le(out, b.bitCount);
        return;
    }
    PutU32Le(out, b.headerSize);
    PutU32Le(out, static_cast<uint32_t>(b.width));
    PutU32Le(out, static_cast<uint32_t>(b.height));
    PutU16Le(out, 1);
    PutU16Le(out, b.bitCount);
    PutU32Le(out, b.compression);
    PutU32Le(out, b.sizeImageZero ? 0 : sizeImage);
    PutU32Le(out, 2835);
    PutU32Le(out, 2835);
    PutU32Le(out, b.clrUsed);
    PutU32Le(out, 0);
    // Adds 0, 68 or 84 bytes. The header size must be at least 40 here, as the unsigned
    // subtraction would wrap.
    out.resize(out.size() + (b.headerSize - 40), 0); // colour-space fields of the longer kinds
}

Bytes MakeBmp(const BmpLayout& b) {
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    uint32_t stride = ((static_cast<uint32_t>(b.width) * b.bitCount + 31) / 32) * 4;
    // A negative height marks a top-down picture; -4 still means 4 rows.
    uint32_t rows = static_cast<uint32_t>(b.height < 0 ? -b.height : b.height);
    uint32_t sizeImage = stride * rows;
    // Colours after the 12-byte header lack the fourth, reserved byte.
    uint32_t entryBytes = b.headerSize == 12 ? 3 : 4;
    // A 4-bit picture with a 40-byte header starts its pixels at 14 + 40 + 16 * 4 = 118.
    uint32_t offBits = 14 + b.headerSize + Colours(b) * entryBytes;
    Bytes out;
    // Stored low byte first, this spells BM.
    PutU16Le(out, 0x4D42);
    PutU32Le(out, offBits + sizeImage);
    PutU32Le(out, 0);
    PutU32Le(out, b.offBitsZero ? 0 : offBits);
    PutInfoHeader(out, b, sizeImage);
    for (uint32_t i = 0; i < Colours(b) * entryBytes; ++i)
        out.push_back(static_cast<uint8_t>(i * 17));
    for (uint32_t i = 0; i < sizeImage; ++i)
        out.push_back(static_cast<uint8_t>(i * 29 + 3));
    return out;
}

std::vector<uint8_t> Codes(int width, int height) {
    std::vector<uint8_t> codes(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<uint8_t>((i * 5 + i / 7) % 16);
    return codes;
}

} // namespace

std::vector<Seed> BmpSeeds() {
    std::vector<Seed> seeds = {
        {"mask-1x1.bmp", EncodeMaskBmp(1, 1, Codes(1, 1))},
        {"mask-3x2.bmp", EncodeMaskBmp(3, 2, Codes(3, 2))},
        {"mask-33x5.bmp", EncodeMaskBmp(33, 5, Codes(33, 5))},
        {"24bit.bmp", MakeBmp({40, 5, 3, 24})},
        {"8bit.bmp", MakeBmp({40, 4, 4, 8})},
        {"1bit.bmp", MakeBmp({40, 9, 2, 1})},
        {"v4-header.bmp", MakeBmp({108, 6, 3, 4})},
        {"v5-header.bmp", MakeBmp({124, 6, 3, 4})},
        {"core-header.bmp", MakeBmp({12, 4, 4, 4})},
        {"sizes-zero.bmp", MakeBmp({40, 7, 3, 4, 0, 0, true})},
        {"offbits-zero.bmp", MakeBmp({40, 7, 3, 4, 0, 0, false, true})},
        {"few-colours.bmp", MakeBmp({40, 7, 3, 4, 0, 5})},
        {"top-down.bmp", MakeBmp({40, 4, -4, 4})},
        {"rle4.bmp", MakeBmp({40, 4, 4, 4, 2})},
        {"16bit.bmp", MakeBmp({40, 4, 4, 16, 3})},
    };
    Bytes truncated = EncodeMaskBmp(16, 16, Codes(16, 16));
    // Only the tail is cut, so the headers promise more pixel data than the file holds.
    truncated.resize(truncated.size() - 50);
    seeds.push_back({"truncated.bmp", truncated});
    return seeds;
}
