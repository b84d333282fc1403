/*
 * Connects libpng to a ByteSink and keeps it silent. CreateQuietPngWriter installs the callbacks,
 * so output flows through WriteToSink and errors end in QuietError, which jumps to the caller's
 * setjmp.
 */
#include "export/png_io.h"

namespace {

void WriteToSink(png_structp png, png_bytep data, size_t size) {
    auto* state = static_cast<PngSinkState*>(png_get_io_ptr(png));
    if (!state->sink->Write(data, size)) {
        // Set before png_error, which does not return; callers read the flag to report
        // WriteFailed.
        state->failed = true;
        png_error(png, "write failed");
    }
}

// With a null flush callback libpng would use its own, which takes the io pointer for a FILE*.
void FlushNothing(png_structp) {}

void IgnoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

} // namespace

png_structp CreateQuietPngWriter(PngSinkState* state) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png)
        png_set_write_fn(png, state, WriteToSink, FlushNothing);
    return png;
}

PngWriter::PngWriter(ByteSink& sink) : state{&sink, false} {
    // libpng keeps the address of `state`, so a PngWriter must stay where it was built.
    png = CreateQuietPngWriter(&state);
    info = png ? png_create_info_struct(png) : nullptr;
}

PngWriter::~PngWriter() {
    png_destroy_write_struct(&png, info ? &info : nullptr);
}

void WriteRgbPngHeader(png_structp png, png_infop info, int32_t width, int32_t height, bool alpha) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
}
