/*
 * Generates repeatable pictures and turns them into JPEG and zlib starting inputs. A picture
 * depends only on its size and seed number, so a rebuild draws the same pixels. SeedJpeg encodes
 * such a picture in colour or grey, and Deflate packs bytes with zlib; the container seeds use
 * both as well. The two lists at the end add damaged inputs to the well-formed ones: cut in half,
 * empty, followed by extra bytes or not zlib at all.
 */
#include <algorithm>

#include <zlib.h>

#include "fuzz/seeds/seeds.h"
#include "image/jpeg_encoder.h"

// Gradients across and down, checks of 8 pixels, a little noise.
SeedPicture MakeSeedPicture(int width, int height, unsigned seed) {
    SeedPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    // Unsigned arithmetic wraps around by definition, which the generator relies on. The added 1
    // gives seed 0 a start other than zero.
    uint32_t noise = seed * 2654435761u + 1;
    uint8_t* p = picture.rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3) {
            // The gradients run from 0 to 255. A picture one pixel wide or high would divide by
            // zero without the max; its value is then 0.
            const int base[3] = {x * 255 / std::max(width - 1, 1),
                                 y * 255 / std::max(height - 1, 1),
                                 (x / 8 + y / 8 + int(seed)) % 2 ? 200 : 40};
            for (int c = 0; c < 3; ++c) {
                noise = noise * 1664525u + 1013904223u;
                // Flips at most the low four bits, so the result stays within a byte: 200 ^ 15 is
                // 199. The noise comes from high bits because the low bits of such a generator
                // repeat quickly.
                p[c] = static_cast<uint8_t>(base[c] ^ ((noise >> 24) & 0x0F));
            }
        }
    return picture;
}

std::vector<uint8_t> SeedJpeg(int width, int height, unsigned seed, bool grey) {
    const SeedPicture picture = MakeSeedPicture(width, height, seed);
    if (!grey)
        return EncodeRgbJpeg(width, height, picture.rgb, 85);
    // One buffer serves all rows, so a returned row is valid only until the next is asked for. It
    // must outlive the encoding call, as the lambda holds it by reference.
    std::vector<uint8_t> greyRow(static_cast<size_t>(width));
    JpegEncoding encoding;
    encoding.width = width;
    encoding.height = height;
    encoding.input = JpegInput::Grey;
    encoding.quality = 85;
    encoding.row = [&](int y) {
        // Takes the green byte as grey: at width 13, row 1, column 2 reads index (13 + 2) * 3 + 1
        // = 46.
        for (int x = 0; x < width; ++x)
            greyRow[x] = picture.rgb[(static_cast<size_t>(y) * width + x) * 3 + 1];
        return greyRow.data();
    };
    return EncodeJpegRows(encoding);
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes, int level) {
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> packed(length);
    compress2(packed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), level);
    packed.resize(length);
    return packed;
}

std::vector<Seed> JpegSeeds() {
    std::vector<Seed> seeds = {
        {"1x1.jpg", SeedJpeg(1, 1, 1)},
        {"3x2.jpg", SeedJpeg(3, 2, 2)},
        {"17x9.jpg", SeedJpeg(17, 9, 3)},
        {"64x16.jpg", SeedJpeg(64, 16, 4)},
        {"grey-8x8.jpg", SeedJpeg(8, 8, 5, true)},
        {"grey-13x3.jpg", SeedJpeg(13, 3, 6, true)},
    };
    std::vector<uint8_t> truncated = SeedJpeg(32, 32, 7);
    truncated.resize(truncated.size() / 2);
    seeds.push_back({"truncated.jpg", truncated});
    seeds.push_back({"empty.jpg", {}});
    return seeds;
}

std::vector<Seed> DeflateSeeds() {
    // Also used unpacked as the input that is not zlib: its first byte, 0x54, has 4 in the low
    // bits where zlib's deflate method needs 8.
    std::vector<uint8_t> text = {'T', 'Y', 'X', ' ', 'h', 'e', 'l', 'l', 'o'};
    std::vector<uint8_t> pattern(5000);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    // Exact multiples of 4096, so output handled in blocks of that size ends right on a boundary.
    std::vector<uint8_t> chunk(4096, 0x41), twoChunks(8192, 0);
    std::vector<uint8_t> trailing = Deflate(text);
    // The zlib stream is complete before these bytes, so a reader has to notice its end and not
    // the end of the input.
    trailing.insert(trailing.end(), {'e', 'x', 't', 'r', 'a'});
    std::vector<uint8_t> truncated = Deflate(pattern);
    truncated.resize(truncated.size() / 2);
    return {
        {"empty.z", Deflate({})},
        {"text.z", Deflate(text)},
        {"pattern.z", Deflate(pattern, 9)},
        {"chunk.z", Deflate(chunk)},
        {"two-chunks.z", Deflate(twoChunks, 1)},
        {"stored.z", Deflate(pattern, 0)},
        {"trailing.z", trailing},
        {"truncated.z", truncated},
        {"not-zlib.z", text},
    };
}
