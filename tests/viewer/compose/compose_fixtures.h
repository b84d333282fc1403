// Small pictures for the compositing tests, written top row first as they
// are seen and stored bottom-up as the unit reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/compose/compose.h"

// An RGB565 image strip with its bytes; `stride` 0 means the DIB stride.
struct TestImage {
    std::vector<uint8_t> bytes;
    int32_t width = 0, height = 0, stride = 0;
    ImageSource Source() const;
};
TestImage MakeImage(const std::vector<std::vector<uint16_t>>& rowsTopDown, int32_t stride = 0);

// A 4-bit mask from rows of hex digits, one code per pixel ("F7" is 15, 7).
// The bytes are exactly the DIB's rows, so a read past them is caught by
// the address sanitizer.
struct TestMask {
    std::vector<uint8_t> bytes;
    MaskSource source{};
};
TestMask MakeMask(const std::vector<std::string>& codeRowsTopDown);

// A surface holding the backdrop alone.
Surface565 Backdrop(int32_t width, int32_t height);

// The surface as text, top row first: '.' background, '#' grid line, and
// any pixel listed in `named` as its letter; '?' for anything else.
std::vector<std::string> Picture(const Surface565& surface,
                                 const std::vector<std::pair<uint16_t, char>>& named = {});

// Input with every colour black and the given sources.
ComposeInput MakeInput(int32_t cycles, int32_t curCycle, const ImageSource& image,
                       const MaskSource* mask);
