/*
 * Builds the strips, masks and surfaces that the compositing tests feed in, and turns finished
 * surfaces back into text. Pictures arrive top row first; MakeImage and MakeMask flip them into
 * zero-filled, bottom-up buffers. Sources only point into those buffers, so a TestImage or
 * TestMask must outlive each source taken from it.
 */
#include "compose_fixtures.h"

#include <cstring>
#include <stdexcept>

#include "viewer/compose/background_grid.h"

ImageSource TestImage::Source() const {
    return {bytes.empty() ? nullptr : bytes.data(), width, height, stride};
}

TestImage MakeImage(const std::vector<std::vector<uint16_t>>& rowsTopDown, int32_t stride) {
    TestImage image;
    image.height = static_cast<int32_t>(rowsTopDown.size());
    image.width = image.height ? static_cast<int32_t>(rowsTopDown[0].size()) : 0;
    // Rows are padded to four bytes: 3 pixels are 48 bits, (48 + 31) / 32 = 2 words, so 8 bytes.
    // The width comes from the first row, so the other rows must match it.
    image.stride = stride ? stride : ((16 * image.width + 31) / 32) * 4;
    image.bytes.assign(static_cast<size_t>(image.stride) * image.height, 0);
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* row =
            image.bytes.data() + static_cast<size_t>(image.height - 1 - y) * image.stride;
        std::memcpy(row, rowsTopDown[y].data(), 2 * rowsTopDown[y].size());
    }
    return image;
}

TestMask MakeMask(const std::vector<std::string>& codeRowsTopDown) {
    TestMask mask;
    const int32_t height = static_cast<int32_t>(codeRowsTopDown.size());
    const int32_t width = height ? static_cast<int32_t>(codeRowsTopDown[0].size()) : 0;
    const int32_t stride = ((4 * width + 31) / 32) * 4;
    mask.bytes.assign(static_cast<size_t>(stride) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = mask.bytes.data() + static_cast<size_t>(height - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t code =
                static_cast<uint8_t>(std::stoi(codeRowsTopDown[y].substr(x, 1), nullptr, 16));
            // Even columns take the high nibble. OR is enough because the buffer starts as zeros.
            row[x / 2] |= x % 2 == 0 ? code << 4 : code;
        }
    }
    // The pointer stays valid when the mask is returned, since a moved vector keeps its buffer; a
    // copied TestMask would still point at the first one's bytes.
    mask.source = {mask.bytes.data(), mask.bytes.size(), width, height, 4};
    return mask;
}

Surface565 Backdrop(int32_t width, int32_t height) {
    Surface565 surface;
    if (!surface.Create(width, height))
        throw std::runtime_error("surface");
    FillBackgroundAndGrid(surface);
    return surface;
}

std::vector<std::string> Picture(const Surface565& surface,
                                 const std::vector<std::pair<uint16_t, char>>& named) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < surface.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < surface.width; ++x) {
            const uint16_t p = surface.PixelFromTop(x, y);
            char c = p == kBackground565 ? '.' : p == kGrid565 ? '#' : '?';
            // A named value overrides '.' and '#', and the last match wins.
            for (const auto& [value, letter] : named)
                if (p == value)
                    c = letter;
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

ComposeInput MakeInput(int32_t cycles, int32_t curCycle, const ImageSource& image,
                       const MaskSource* mask) {
    ComposeInput input{};
    input.cycles = cycles;
    input.curCycle = curCycle;
    input.image = image;
    input.mask = mask;
    return input;
}
