// The data every benchmark shares, made once before the first measurement.
#pragma once

#include <string>
#include <vector>

#include "bench/sprite_data.h"

inline constexpr int kStripWidth = 2048;
inline constexpr int kStripHeight = 256;
inline constexpr int kStripCycles = 8;
inline constexpr int kViews = 8;
inline constexpr int kBigWidth = 4096;
inline constexpr int kBigHeight = 1024;
// The larger sprite, where a user waits: 8 views of 4096 x 512 with masks.
inline constexpr int kLargeStripWidth = 4096;
inline constexpr int kLargeStripHeight = 512;

struct SpriteSet {
    int width = 0, height = 0;       // of each view's strip
    std::string basePath;            // member files base_00.JPG ... base_07.BMP
    std::string packedPath;          // PackTyx's output of them
    std::vector<Bytes> jpegs, masks; // the member files' bytes, view by view
    Bytes container;                 // the uncompressed container of those members
    Bytes packed;                    // the packed file's bytes
    size_t decodedBytes = 0;         // blocks a depth-16 load holds
};

struct BenchData {
    BenchFolder folder;
    SpriteSet sprite;        // 8 views of kStripWidth x kStripHeight with masks
    SpriteSet largeSprite;   // 8 views of kLargeStripWidth x kLargeStripHeight with masks
    std::string bigJpegPath; // 4096 x 1024
};

// Built on first use (call it before measuring).
BenchData& Data();
