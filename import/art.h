// The art read from artists' files, before it becomes members: pictures of
// straight-alpha RGBA, with the mask codes that layers named for them give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Codes a layer can give a pixel outright; 0 leaves it to the alpha rule.
inline constexpr uint8_t kNoLayerCode = 0;

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // 4 x width x height, rows top-down
    std::vector<uint8_t> codes; // one a pixel from shadow/tint layers, or empty

    uint8_t* Pixel(int32_t x, int32_t y) {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
    const uint8_t* Pixel(int32_t x, int32_t y) const {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
    uint8_t CodeAt(int32_t x, int32_t y) const {
        if (codes.empty())
            return kNoLayerCode;
        return codes[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    }
};

// A reader's refusal: the file and why, in words.
// What stopped the reading: the art itself, or the file it is in.
enum class ArtErrorKind { Refused, IsAFolder, NotOpened };

struct ArtError {
    std::string file;
    std::string reason;
    ArtErrorKind kind = ArtErrorKind::Refused;
    std::string Text() const { return file + ": " + reason; }
};

// One sprite's art: views x cycles frames of one size.
struct Art {
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    std::vector<std::vector<Picture>> views; // views[view][cycle]
    std::vector<std::string> files;          // every file read, in order

    int32_t Cycles() const { return views.empty() ? 0 : static_cast<int32_t>(views[0].size()); }
};
