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

struct SpriteSet {
    std::string basePath;            // member files base_00.JPG ... base_07.BMP
    std::string packedPath;          // PackTyx's output of them
    std::vector<Bytes> jpegs, masks; // the member files' bytes, view by view
    Bytes container;                 // the uncompressed container of those members
    Bytes packed;                    // the packed file's bytes
    size_t decodedBytes = 0;         // blocks a depth-16 load holds
};

struct BenchData {
    BenchFolder folder;
    SpriteSet sprite;
    std::string bigJpegPath; // 4096 x 1024
};

// Built on first use (call it before measuring).
BenchData& Data();
