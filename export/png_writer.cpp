#include "export/png_writer.h"

#include <csetjmp>

#include <png.h>

#include "export/png_deflate.h"
#include "export/png_io.h"

namespace {

// libpng frames the file (signature, header, chunk lengths and CRCs); the
// picture data comes deflated in parallel. Only plain C data lives across
// setjmp here, so the longjmp of a libpng error skips no destructor.
bool EncodeChunks(png_structp png, png_infop info, const RgbaFrame& frame, bool alpha,
                  const std::vector<std::vector<uint8_t>>* pieces) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    WriteRgbPngHeader(png, info, frame.width, frame.height, alpha);
    static const png_byte kIdat[5] = "IDAT", kIend[5] = "IEND";
    for (size_t i = 0; i < pieces->size(); ++i)
        if (!(*pieces)[i].empty())
            png_write_chunk(png, kIdat, (*pieces)[i].data(), (*pieces)[i].size());
    png_write_chunk(png, kIend, nullptr, 0);
    return true;
}

} // namespace

// An alpha of 254 already counts, so PNG keeps slight transparency that the GIF threshold would
// drop.
bool HasTransparency(const RgbaFrame& frame) {
    for (size_t i = 3; i < frame.pixels.size(); i += 4)
        if (frame.pixels[i] != 255)
            return true;
    return false;
}

ExportResult WritePng(const RgbaFrame& frame, ByteSink& sink) {
    if (!frame.IsConsistent() || frame.width == 0 || frame.height == 0)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    PngWriter w(sink);
    if (!w.info)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    const bool alpha = HasTransparency(frame);
    const std::vector<std::vector<uint8_t>> pieces = DeflatePictureData(frame, alpha);
    if (!pieces.empty() && EncodeChunks(w.png, w.info, frame, alpha, &pieces))
        return {};
    return ExportResult::Fail(w.state.failed ? ExportStatus::WriteFailed
                                             : ExportStatus::EncoderFailed);
}
