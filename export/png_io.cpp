#include "export/png_io.h"

namespace {

void WriteToSink(png_structp png, png_bytep data, size_t size) {
    auto* state = static_cast<PngSinkState*>(png_get_io_ptr(png));
    if (!state->sink->Write(data, size)) {
        state->failed = true;
        png_error(png, "write failed");
    }
}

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
    png = CreateQuietPngWriter(&state);
    info = png ? png_create_info_struct(png) : nullptr;
}

PngWriter::~PngWriter() {
    png_destroy_write_struct(&png, info ? &info : nullptr);
}
