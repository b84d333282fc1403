// A compositing scene decoded from fuzz bytes: surface size, cycles, image
// strip, mask and colours, with buffers of exactly the sizes the sources
// announce (so the sanitizers see any read past them).
//
// Layout: u16 W, u16 H, i8 cycles, i8 curCycle, u16 image width, u16 image
// height, u8 stride extra, u8 options, i16 mask width, i16 mask height,
// u32 mask size, 8 x u32 colours, then pixel bytes (repeated as needed).
// Options: bit 0 a mask, bits 1-3 its bit count (4 unless 4..7 give 1, 8, 24,
// 0), bit 4 a mask size from the bytes instead of stride x height (the mask
// may then claim up to 32767 x 32767 pixels), bit 5 a
// negative image width/height allowed, bit 6 curCycle taken modulo cycles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer/compose/compose.h"

inline constexpr size_t kSceneHeaderSize = 52;

struct ComposeScene {
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    ComposeInput input{};
    MaskSource mask{};
    std::unique_ptr<uint8_t[]> imageBytes;
    std::unique_ptr<uint8_t[]> maskBytes;
    // Inside the callers' contract and fully decided by the rules, so the
    // picture can be compared with the reference.
    bool comparable = false;
};

// Null when the bytes are shorter than the header.
std::unique_ptr<ComposeScene> DecodeScene(const uint8_t* data, size_t size);

// Writes a scene's header bytes (the corpus generator uses it).
std::vector<uint8_t> EncodeSceneHeader(uint16_t w, uint16_t h, int8_t cycles, int8_t curCycle,
                                       uint16_t imageWidth, uint16_t imageHeight,
                                       uint8_t strideExtra, uint8_t options, int16_t maskWidth,
                                       int16_t maskHeight, uint32_t maskSize,
                                       const uint32_t colors[8]);

// The picture by the rules, one pixel at a time, for a comparable scene.
ComposeOutcome ReferenceCompose(const ComposeScene& scene, std::vector<uint16_t>& pixelsFromTop);
