// Encoding rows into JPEG bytes, for the tools and fixtures that make member
// files (the sample sprite, benchmark and fuzz data, tests). libjpeg stays
// inside this layer; callers that tune the encoder include jpeglib.h
// themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct jpeg_compress_struct;

enum class JpegInput { Grey, Rgb, Cmyk };

struct JpegEncoding {
    int width = 0;
    int height = 0;
    JpegInput input = JpegInput::Rgb;
    int quality = -1;        // 0 to 100; -1 keeps libjpeg's default
    bool fullChroma = false; // 4:4:4 instead of the default 4:2:0
    // Runs last, after the settings above: colour space, scans, coding.
    std::function<void(jpeg_compress_struct&)> configure;
    // The input samples of row y (top row first), components x width bytes.
    std::function<const uint8_t*(int y)> row;
};

// A complete JPEG file. A setting libjpeg refuses ends the process with its
// message: these callers make fixed data and have nothing to fall back on.
std::vector<uint8_t> EncodeJpegRows(const JpegEncoding& encoding);

// A picture given top row first, 3 bytes (red, green, blue) per pixel.
std::vector<uint8_t> EncodeRgbJpeg(int width, int height, const std::vector<uint8_t>& rgb,
                                   int quality, bool fullChroma = false);
