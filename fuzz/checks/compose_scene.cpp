/*
 * Turns fuzz bytes into a ComposeScene, and writes the header such bytes start with. DecodeScene
 * reads the fixed header, then one Content cursor fills the image and after it the mask, so the
 * mask bytes go on where the image stopped. The scene owns both buffers, while scene.input holds
 * plain pointers into them and to scene.mask, so the scene must stay in place while input is used.
 */
#include "fuzz/checks/compose_scene.h"

#include <algorithm>
#include <cstring>

#include "fuzz/checks/invariants.h"

namespace {

constexpr uint16_t kMaskBitCounts[8] = {4, 4, 4, 4, 1, 8, 24, 0};

// The pixel bytes after the header, used over and over; a fixed pattern when
// there are none.
struct Content {
    const uint8_t* bytes;
    size_t size;
    size_t next = 0;
    void copyTo(uint8_t* out, size_t count) {
        for (size_t done = 0; done < count;) {
            if (size == 0) {
                // Successive values are 7, 138, 13 (269 modulo 256), and so on.
                out[done++] = static_cast<uint8_t>(next++ * 131 + 7);
                continue;
            }
            size_t at = next % size;
            // Stops at the end of the source or of the request: with size 5, next 3 and count 4 it
            // takes 2 bytes, then 2 more from the start.
            size_t run = std::min(size - at, count - done);
            std::memcpy(out + done, bytes + at, run);
            done += run;
            next += run;
        }
    }
};

// Exactly `size` bytes, so that a read past them is seen.
std::unique_ptr<uint8_t[]> Fill(size_t size, Content& content) {
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    content.copyTo(bytes.get(), size);
    return bytes;
}

// A 16-bit field as a size below `limit`; with `signedToo` it may be negative.
int32_t SizeField(const uint8_t* h, size_t offset, int32_t limit, bool signedToo) {
    // Raw 0xFFFF with a limit of 2048 gives 2047 unsigned, but -1 when signed: negative values
    // pass unlimited.
    int32_t v = signedToo ? static_cast<int16_t>(LoadU16(h, 52, offset)) : LoadU16(h, 52, offset);
    return v < 0 ? v : v % limit;
}

void DecodeImage(const uint8_t* h, ComposeScene& scene, Content& content) {
    bool wild = h[11] & 0x20;
    int32_t width = SizeField(h, 6, 2048, wild);
    int32_t height = SizeField(h, 8, 400, wild);
    // Rows as a decoder stores them: whole 32-bit words, maybe a few more.
    int32_t stride = static_cast<int32_t>(RowStride(std::max(width, 0), 16)) + 4 * (h[10] % 4);
    // A negative height counts as 0 rows here, though the image still announces it. Width 3 needs
    // 8 bytes a row; one extra word makes 12, and height 2 then takes 24 bytes.
    size_t size = static_cast<size_t>(stride) * static_cast<size_t>(std::max(height, 0));
    scene.imageBytes = Fill(size, content);
    scene.input.image = {scene.imageBytes.get(), width, height, stride};
}

void DecodeMask(const uint8_t* h, ComposeScene& scene, Content& content) {
    uint8_t options = h[11];
    MaskSource& mask = scene.mask;
    mask.bitCount = kMaskBitCounts[(options >> 1) & 7];
    // With a size of its own the mask may claim far more than it holds.
    bool sizeGiven = options & 0x10;
    mask.width = SizeField(h, 12, sizeGiven ? 32768 : 2048, true);
    mask.height = SizeField(h, 14, sizeGiven ? 32768 : 600, true);
    uint64_t stride = RowStride(static_cast<uint64_t>(std::max(mask.width, int32_t{0})), 4);
    uint64_t exact = stride * static_cast<uint64_t>(std::max(mask.height, int32_t{0}));
    // The 64 keeps the divisor above zero for an empty mask. A mask of 5 x 2 pixels needs 8 bytes,
    // so a given size falls between 0 and 79, too short or too long.
    mask.size =
        sizeGiven ? LoadU32(h, 52, 16) % std::min<uint64_t>(2 * exact + 64, 4u << 20) : exact;
    scene.maskBytes = Fill(static_cast<size_t>(mask.size), content);
    mask.bits = scene.maskBytes.get();
    scene.input.mask = (options & 1) ? &scene.mask : nullptr;
}

bool IsComparable(const ComposeScene& scene, uint8_t options) {
    const ComposeInput& in = scene.input;
    // MaskCode in the reference indexes by mask width and height and never looks at mask.size, so
    // a size taken from the bytes could send it past the buffer.
    bool maskSane = !in.mask || in.mask->bitCount != 4 ||
                    (in.mask->width >= 0 && in.mask->height >= 0 && !(options & 0x10));
    return in.cycles > 0 && in.curCycle >= 0 && in.curCycle < in.cycles && in.image.width >= 0 &&
           in.image.height >= 0 && maskSane;
}

} // namespace

std::unique_ptr<ComposeScene> DecodeScene(const uint8_t* data, size_t size) {
    if (size < kSceneHeaderSize)
        return nullptr;
    auto scene = std::make_unique<ComposeScene>();
    const uint8_t* h = data;
    Content content{data + kSceneHeaderSize, size - kSceneHeaderSize};
    scene->surfaceWidth = LoadU16(h, 52, 0) % 512;
    scene->surfaceHeight = LoadU16(h, 52, 2) % 384;
    scene->input.cycles = static_cast<int8_t>(h[4]);
    scene->input.curCycle = static_cast<int8_t>(h[5]);
    // Uses the raw unsigned byte, so the result lies in 0 to cycles - 1: byte 200 with 7 cycles
    // gives 4. The test on cycles also prevents a modulo by zero.
    if ((h[11] & 0x40) && scene->input.cycles > 0)
        scene->input.curCycle = (h[5] % scene->input.cycles);
    for (int i = 0; i < 8; ++i)
        scene->input.colors[i] = LoadU32(h, 52, 20 + 4 * i);
    DecodeImage(h, *scene, content);
    DecodeMask(h, *scene, content);
    scene->comparable = IsComparable(*scene, h[11]);
    return scene;
}

// Field order and widths must match the offsets DecodeScene reads; they add up to
// kSceneHeaderSize, 20 bytes of fields and 32 of colours.
std::vector<uint8_t> EncodeSceneHeader(uint16_t w, uint16_t h, int8_t cycles, int8_t curCycle,
                                       uint16_t imageWidth, uint16_t imageHeight,
                                       uint8_t strideExtra, uint8_t options, int16_t maskWidth,
                                       int16_t maskHeight, uint32_t maskSize,
                                       const uint32_t colors[8]) {
    std::vector<uint8_t> out;
    // Low byte first: 0x0102 in 2 bytes goes out as 02 01.
    auto put = [&out](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(w, 2);
    put(h, 2);
    put(static_cast<uint8_t>(cycles), 1);
    put(static_cast<uint8_t>(curCycle), 1);
    put(imageWidth, 2);
    put(imageHeight, 2);
    put(strideExtra, 1);
    put(options, 1);
    put(static_cast<uint16_t>(maskWidth), 2);
    put(static_cast<uint16_t>(maskHeight), 2);
    put(maskSize, 4);
    for (int i = 0; i < 8; ++i)
        put(colors[i], 4);
    return out;
}
