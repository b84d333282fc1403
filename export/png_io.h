// What every libpng writer here shares: output to a ByteSink, and libpng's
// warnings and errors kept quiet (the logic layers show nothing).
#pragma once

#include <cstdint>

#include <png.h>

#include "platform/byte_sink.h"

struct PngSinkState {
    ByteSink* sink = nullptr;
    bool failed = false; // the sink refused bytes
};

// A write struct whose errors longjmp to png_jmpbuf and whose output goes to
// `state`'s sink. Null when memory ran out; free with png_destroy_write_struct.
png_structp CreateQuietPngWriter(PngSinkState* state);

// A quiet write struct and its info struct, both freed when it goes; `info`
// null means memory ran out.
struct PngWriter {
    PngSinkState state;
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit PngWriter(ByteSink& sink);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

// The header of an 8-bit RGB or RGBA picture, written with png_write_info.
// Call it under the caller's setjmp: a libpng error longjmps through it.
void WriteRgbPngHeader(png_structp png, png_infop info, int32_t width, int32_t height, bool alpha);
