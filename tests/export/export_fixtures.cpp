/*
 * Computes frames from pixel index and seed alone, so equal arguments give equal pixels; Animation
 * builds on FewColorFrame with the frame index as seed and, when asked, clears only the corner's
 * alpha, leaving its colour.
 */
#include "export_fixtures.h"

RgbaFrame FewColorFrame(int32_t w, int32_t h, int colors, int seed) {
    RgbaFrame f;
    f.Create(w, h);
    for (int32_t i = 0; i < w * h; ++i) {
        const int c = (i + seed) % colors;
        uint8_t* p = f.pixels.data() + 4 * i;
        // 37 is odd, so c * 37 modulo 256 differs for each c below 256 and red alone keeps 256
        // colours apart.
        p[0] = static_cast<uint8_t>(c * 37 + seed);
        p[1] = static_cast<uint8_t>(c * 11);
        p[2] = static_cast<uint8_t>(c / 7 * 29);
        p[3] = 255;
    }
    return f;
}

RgbaFrame ManyColorFrame(int32_t w, int32_t h, int seed) {
    RgbaFrame f;
    f.Create(w, h);
    for (int32_t i = 0; i < w * h; ++i) {
        uint8_t* p = f.pixels.data() + 4 * i;
        p[0] = static_cast<uint8_t>(i * 7 + seed);
        p[1] = static_cast<uint8_t>(i / 3);
        p[2] = static_cast<uint8_t>(i * 13 >> 4);
        p[3] = 255;
    }
    return f;
}

std::vector<RgbaFrame> Animation(int count, int32_t w, int32_t h, bool transparent) {
    std::vector<RgbaFrame> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(FewColorFrame(w, h, 5, i));
        if (transparent)
            frames.back().Pixel(0, 0)[3] = 0;
    }
    return frames;
}
