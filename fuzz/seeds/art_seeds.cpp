// Small art files of each kind the import readers take, made by our own
// writers where we have them (PNG, GIF, WebP, OpenRaster) and by hand for
// Aseprite, and one cut copy of each.
#include <zlib.h>

#include "export/gif_writer.h"
#include "export/png_writer.h"
#include "export/webp_writer.h"
#include "fuzz/seeds/seeds.h"
#include "import/frame_export.h"

namespace {

// Column 0 is fully transparent, even in the bottom row, the rest of that row is half transparent,
// and other pixels are opaque. The seed shifts red only, and values wrap at 256: x 5 with seed 3
// gives 290, stored as 34.
RgbaFrame SeedFrame(int width, int height, unsigned seed) {
    RgbaFrame frame;
    frame.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = frame.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 40 + seed * 30);
            p[1] = static_cast<uint8_t>(y * 50);
            p[2] = static_cast<uint8_t>(200 - x * 20);
            p[3] = x == 0 ? 0 : y == height - 1 ? 128 : 255;
        }
    return frame;
}

std::vector<Seed> WithCut(const std::string& name, std::vector<uint8_t> bytes) {
    std::vector<Seed> seeds = {{name, bytes}};
    // The whole copy is already in `seeds`, so only the second one is shortened: 100 bytes would
    // leave 66, with the start of the file kept.
    bytes.resize(bytes.size() * 2 / 3);
    seeds.push_back({"cut-" + name, bytes});
    return seeds;
}

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first, and Put16 puts the low byte first, so 0xA5E0 lands in the file as E0 A5.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One frame: a layer chunk named `layer` and a compressed 4 x 3 RGBA cel.
std::vector<uint8_t> AsepriteFile(const char* layer) {
    std::vector<uint8_t> pixels;
    const RgbaFrame frame = SeedFrame(4, 3, 1);
    pixels.assign(frame.pixels.begin(), frame.pixels.end());
    uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
    std::vector<uint8_t> packed(packedSize);
    // compressBound gave the worst case; compress replaces `packedSize` with the length really
    // used, and the resize then drops the unused tail.
    compress(packed.data(), &packedSize, pixels.data(), static_cast<uLong>(pixels.size()));
    packed.resize(packedSize);

    std::vector<uint8_t> layerChunk = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    Put16(layerChunk, static_cast<unsigned>(std::string(layer).size()));
    layerChunk.insert(layerChunk.end(), layer, layer + std::string(layer).size());
    std::vector<uint8_t> cel = {0, 0, 0, 0, 0, 0, 255, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // These must match the SeedFrame size above, 4 x 3 pixels or 48 bytes once unpacked.
    Put16(cel, 4);
    Put16(cel, 3);
    cel.insert(cel.end(), packed.begin(), packed.end());

    std::vector<uint8_t> chunks;
    for (const auto& [type, data] : {std::pair{0x2004u, layerChunk}, std::pair{0x2005u, cel}}) {
        // A chunk's size counts its own 4-byte size and 2-byte type. For the layer "art" the data
        // is 16 + 2 + 3 = 21 bytes, so 27 is written.
        Put32(chunks, static_cast<uint32_t>(data.size() + 6));
        Put16(chunks, type);
        chunks.insert(chunks.end(), data.begin(), data.end());
    }
    std::vector<uint8_t> out;
    // The total comes first in the file, which is why the chunks are built before any header.
    Put32(out, static_cast<uint32_t>(128 + 16 + chunks.size()));
    Put16(out, 0xA5E0);
    Put16(out, 1); // frames
    Put16(out, 4);
    Put16(out, 3);
    Put16(out, 32);
    Put32(out, 1);
    // The fields so far take 18 bytes; zeros fill the file header up to its 128.
    out.resize(128, 0);
    // The frame's size includes its own 16-byte header, which ends with the chunk count.
    Put32(out, static_cast<uint32_t>(16 + chunks.size()));
    Put16(out, 0xF1FA);
    Put16(out, 2);
    Put16(out, 100);
    Put16(out, 0);
    Put32(out, 2);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

} // namespace

std::vector<Seed> PngSeeds() {
    MemorySink sink;
    WritePng(SeedFrame(6, 4, 0), sink);
    return WithCut("strip.png", sink.take());
}

std::vector<Seed> GifSeeds() {
    MemorySink sink;
    // The two frames differ only in red, through their seeds.
    WriteAnimatedGif({SeedFrame(6, 4, 0), SeedFrame(6, 4, 1)}, AnimationOptions(), sink);
    return WithCut("anim.gif", sink.take());
}

std::vector<Seed> WebpSeeds() {
    MemorySink sink;
    WriteAnimatedWebp({SeedFrame(6, 4, 0), SeedFrame(6, 4, 1)}, AnimationOptions(), sink);
    return WithCut("anim.webp", sink.take());
}

std::vector<Seed> OraSeeds() {
    ExportedFrame frame;
    frame.art = SeedFrame(6, 4, 0);
    frame.tints = {2};
    frame.layers = {SeedFrame(6, 4, 3)};
    std::vector<uint8_t> bytes;
    EncodeFrameOra(frame, &bytes);
    return WithCut("frame.ora", bytes);
}

std::vector<Seed> AsepriteSeeds() {
    std::vector<Seed> seeds = WithCut("rgba.aseprite", AsepriteFile("art"));
    // Differs from the first seed in its layer name only, and gets no cut copy.
    seeds.push_back({"shadow.aseprite", AsepriteFile("shadow")});
    return seeds;
}
