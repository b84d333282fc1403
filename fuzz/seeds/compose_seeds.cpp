/*
 * Builds encoded scenes as starting inputs for composing a sprite onto a target. The seeds share
 * the defaults of Scene and change just the fields that make their case, so a change to a default
 * reaches the seeds that do not override it. Encode writes the scene header followed by filler
 * content bytes.
 */
#include "fuzz/checks/compose_scene.h"
#include "fuzz/seeds/seeds.h"

namespace {

constexpr uint32_t kColours[8] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00,
                                  0xFF0000, 0x808080, 0x123456, 0xFEDCBA};

// The defaults fit together: an image 60 wide with 3 cycles has frames 20 wide, the same as the
// mask. The wide seed keeps this relation with 1536 / 3 = 512.
struct Scene {
    uint16_t w = 64, h = 48;
    int8_t cycles = 3, curCycle = 1;
    uint16_t imageWidth = 60, imageHeight = 20;
    uint8_t strideExtra = 0;
    uint8_t options = 1; // a 4-bit mask of stride x height bytes
    int16_t maskWidth = 20, maskHeight = 20;
    uint32_t maskSize = 0;
    size_t contentBytes = 97;
};

std::vector<uint8_t> Encode(const Scene& s) {
    std::vector<uint8_t> out = EncodeSceneHeader(s.w, s.h, s.cycles, s.curCycle, s.imageWidth,
                                                 s.imageHeight, s.strideExtra, s.options,
                                                 s.maskWidth, s.maskHeight, s.maskSize, kColours);
    // The shifted term keeps the pattern from repeating after 256 bytes: byte 0 is 0, byte 256 is
    // 32.
    for (size_t i = 0; i < s.contentBytes; ++i)
        out.push_back(static_cast<uint8_t>(i * 37 + (i >> 3)));
    return out;
}

} // namespace

std::vector<Seed> ComposeSeeds() {
    Scene sprite;
    Scene tooSmall;
    tooSmall.w = tooSmall.h = 10;
    Scene noMask;
    noMask.options = 0;
    Scene noCycles;
    noCycles.cycles = 0;
    Scene smallMask;
    smallMask.maskWidth = 7;
    smallMask.maskHeight = 5;
    Scene shortMask;
    shortMask.options = 1 | 0x10;
    // Far below the 240 bytes of a 20 x 20 mask at 4 bits, whose rows are padded to 12 bytes.
    shortMask.maskSize = 33;
    Scene oneBitMask;
    oneBitMask.options = 1 | (4 << 1);
    Scene wild;
    wild.options = 1 | 0x20;
    // 65520 as unsigned, but -16 when the same 16 bits are read as signed.
    wild.imageWidth = 0xFFF0;
    Scene outOfRange;
    // With 3 cycles the valid indices end at 2.
    outOfRange.curCycle = 9;
    Scene exactFit;
    exactFit.w = 20;
    exactFit.h = 20;
    Scene oddSpare;
    // A 20 x 20 frame leaves 5 spare pixels each way, which cannot be halved evenly.
    oddSpare.w = 25;
    oddSpare.h = 25;
    oddSpare.strideExtra = 3;
    Scene wide;
    wide.w = 400;
    wide.h = 300;
    wide.imageWidth = 1536;
    wide.imageHeight = 256;
    wide.maskWidth = 512;
    wide.maskHeight = 256;
    wide.contentBytes = 4000;
    return {
        {"sprite", Encode(sprite)},
        {"too-small", Encode(tooSmall)},
        {"no-mask", Encode(noMask)},
        {"no-cycles", Encode(noCycles)},
        {"small-mask", Encode(smallMask)},
        {"short-mask", Encode(shortMask)},
        {"one-bit-mask", Encode(oneBitMask)},
        {"negative-width", Encode(wild)},
        {"cycle-out-of-range", Encode(outOfRange)},
        {"exact-fit", Encode(exactFit)},
        {"odd-spare", Encode(oddSpare)},
        {"wide", Encode(wide)},
    };
}
