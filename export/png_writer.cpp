#include "export/png_writer.h"

#include <csetjmp>

#include <png.h>
#include <zlib.h>

namespace {

// Measured on a 4096 x 4096 sprite over the grid: no filter and deflate's
// fastest level beat every filter and the run-length strategy, which spend
// more time than they save in deflate.
constexpr int kFilter = PNG_FILTER_NONE;
constexpr int kLevel = 1;
constexpr int kStrategy = Z_DEFAULT_STRATEGY;

struct SinkState {
    ByteSink* sink;
    bool failed;
};

void WriteToSink(png_structp png, png_bytep data, size_t size) {
    auto* state = static_cast<SinkState*>(png_get_io_ptr(png));
    if (!state->sink->Write(data, size)) {
        state->failed = true;
        png_error(png, "write failed");
    }
}

void FlushNothing(png_structp) {}

// Only plain C data lives across setjmp here, so the longjmp of a libpng
// error skips no destructor.
bool EncodeRows(png_structp png, png_infop info, const RgbaFrame& frame, bool alpha,
                SinkState* state) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, state, WriteToSink, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, kLevel);
    png_set_compression_strategy(png, kStrategy);
    png_write_info(png, info);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // drops the alpha byte of each pixel
    for (int32_t y = 0; y < frame.height; ++y)
        png_write_row(png, frame.Pixel(0, y));
    png_write_end(png, info);
    return true;
}

// libpng's own handlers print; the logic layers show nothing.
void IgnoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

} // namespace

bool HasTransparency(const RgbaFrame& frame) {
    for (size_t i = 3; i < frame.pixels.size(); i += 4)
        if (frame.pixels[i] != 255)
            return true;
    return false;
}

ExportResult WritePng(const RgbaFrame& frame, ByteSink& sink) {
    if (!frame.IsConsistent() || frame.width == 0 || frame.height == 0)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    }
    SinkState state{&sink, false};
    const bool encoded = EncodeRows(png, info, frame, HasTransparency(frame), &state);
    png_destroy_write_struct(&png, &info);
    if (encoded)
        return {};
    return ExportResult::Fail(state.failed ? ExportStatus::WriteFailed
                                           : ExportStatus::EncoderFailed);
}
