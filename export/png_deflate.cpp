/*
 * Compresses a picture as bands of rows that do not depend on each other, then joins them into one
 * zlib stream. CutBands fixes the row ranges, DeflateBand fills one Band per call on the pool, and
 * DeflatePictureData puts the results in row order between a header and a checksum. A worker
 * reports failure through its band's ok flag, and one failed band empties the whole result.
 */
#include "export/png_deflate.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <zlib.h>

#include "platform/thread_pool.h"

namespace {

// Deflate's fastest level: on sprite pictures no filter and no strategy
// paid for its time (measured on a 4096 x 4096 sprite over the grid).
constexpr int kLevel = 1;
constexpr size_t kBandBytes = size_t{1} << 20;
// Written by hand because the bands are raw deflate without headers. The two bytes read as a
// big-endian number must divide by 31: 0x7801 = 30721 = 31 * 991.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01}; // deflate, 32K window, fastest

struct Band {
    int32_t firstRow = 0, rows = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 0;
    size_t length = 0; // uncompressed bytes
    // Starts false, so each early return in DeflateBand counts as a failure.
    bool ok = false;
};

void PutRows(const RgbaFrame& frame, bool alpha, const Band& band, uint8_t* out) {
    for (int32_t r = 0; r < band.rows; ++r) {
        const uint8_t* p = frame.Pixel(0, band.firstRow + r);
        *out++ = 0; // filter: none
        if (alpha) {
            std::memcpy(out, p, 4 * static_cast<size_t>(frame.width));
            out += 4 * static_cast<size_t>(frame.width);
            continue;
        }
        // The source steps 4 bytes and the output 3, which drops the alpha byte.
        for (int32_t x = 0; x < frame.width; ++x, p += 4, out += 3)
            std::memcpy(out, p, 3);
    }
}

// Raw deflate of one band: a sync flush ends it on a byte boundary so the
// next band's blocks follow straight on; the last band finishes the stream.
void DeflateBand(const RgbaFrame& frame, bool alpha, bool last, Band& band) {
    // One filter byte plus the pixels. PutRows fills exactly this much per row, so the two must
    // change together.
    const size_t rowBytes = 1 + (alpha ? 4 : 3) * static_cast<size_t>(frame.width);
    std::vector<uint8_t> raw;
    try {
        raw.resize(rowBytes * static_cast<size_t>(band.rows));
    } catch (const std::bad_alloc&) {
        return;
    }
    PutRows(frame, alpha, band, raw.data());
    band.length = raw.size();
    // Each band starts from Adler-32's initial value, as adler32_combine needs to join them later.
    band.adler = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
    z_stream zs{};
    // Negative window bits select raw deflate, so no band brings a zlib header or checksum of its
    // own into the middle of the stream.
    if (deflateInit2(&zs, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    try {
        // deflateBound is meant for a single finishing call; a sync flush adds an empty stored
        // block, for which the extra bytes leave room.
        band.deflated.resize(deflateBound(&zs, static_cast<uLong>(raw.size())) + 16);
    } catch (const std::bad_alloc&) {
        deflateEnd(&zs);
        return;
    }
    zs.next_in = raw.data();
    zs.avail_in = static_cast<uInt>(raw.size());
    zs.next_out = band.deflated.data();
    zs.avail_out = static_cast<uInt>(band.deflated.size());
    const int rc = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = zs.avail_in == 0 && (last ? rc == Z_STREAM_END : rc == Z_OK);
    band.deflated.resize(zs.total_out);
    deflateEnd(&zs);
}

std::vector<Band> CutBands(const RgbaFrame& frame, bool alpha) {
    const size_t rowBytes = 1 + (alpha ? 4 : 3) * static_cast<size_t>(frame.width);
    // At least one row, even when a row is larger than a band. An RGBA frame 1000 wide has rows of
    // 4001 bytes, so 262 per band; a height of 600 is cut into 262, 262 and 76.
    const auto rowsPerBand = static_cast<int32_t>(std::max<size_t>(1, kBandBytes / rowBytes));
    std::vector<Band> bands;
    for (int32_t y = 0; y < frame.height; y += rowsPerBand) {
        Band band;
        band.firstRow = y;
        band.rows = std::min(rowsPerBand, frame.height - y);
        bands.push_back(std::move(band));
    }
    return bands;
}

} // namespace

std::vector<std::vector<uint8_t>> DeflatePictureData(const RgbaFrame& frame, bool alpha) {
    try {
        std::vector<Band> bands = CutBands(frame, alpha);
        // Each call touches only its own element and the vector keeps its size, so no lock is
        // needed. The loop below relies on all calls having finished.
        ThreadPool::Shared().ForEach(bands.size(), [&](size_t i) {
            DeflateBand(frame, alpha, i + 1 == bands.size(), bands[i]);
        });
        uLong adler = adler32(0, nullptr, 0);
        std::vector<std::vector<uint8_t>> pieces;
        pieces.emplace_back(std::begin(kZlibHeader), std::end(kZlibHeader));
        for (Band& band : bands) {
            if (!band.ok)
                return {};
            // The order matters: the checksum so far comes first, then the next band's with that
            // band's uncompressed length.
            adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
            pieces.push_back(std::move(band.deflated));
        }
        // zlib stores the checksum with the high byte first.
        pieces.push_back({static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16),
                          static_cast<uint8_t>(adler >> 8), static_cast<uint8_t>(adler)});
        return pieces;
    } catch (const std::bad_alloc&) {
        return {};
    }
}
