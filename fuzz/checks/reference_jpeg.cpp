/*
 * Decodes JPEG bytes from memory with libjpeg and records how far the decode got. A fatal libjpeg
 * error jumps back to the setjmp in Decode, while the decompressor, error manager and result live
 * in the caller's frame and so survive the jump. The caller can then drop half-filled pixels and
 * destroy the decompressor whether or not the decode succeeded.
 */
#include "fuzz/checks/reference_jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// The libjpeg struct must stay the first member: the callbacks get only a pointer to it and cast
// that to the enclosing type. WarningNote keeps its own first member for the same reason.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf escape;
};

// libjpeg requires that error_exit does not return; its default handler would end the process.
[[noreturn]] void EscapeOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

struct WarningNote {
    ErrorManager errors;
    ReferenceJpeg* out;
};

// Nothing is printed; a warning is noted.
void NoteWarning(j_common_ptr info, int level) {
    // libjpeg passes -1 for a corrupt-data warning and 0 or more for trace messages, which are
    // dropped.
    if (level == -1)
        reinterpret_cast<WarningNote*>(info->err)->out->warned = true;
}

// Kept apart from the setjmp frame so that no local is live across a longjmp.
bool ReadHeader(jpeg_decompress_struct& info, ReferenceJpeg& out) {
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    out.headerRead = true;
    out.width = static_cast<int>(info.image_width);
    out.height = static_cast<int>(info.image_height);
    out.components = info.num_components;
    return true;
}

void DecodeRows(jpeg_decompress_struct& info, ReferenceJpeg& out) {
    out.attempted = true;
    // Has to be set after the header is read and before decompression starts. Grey pictures are
    // expanded too, so a pixel takes 3 bytes either way.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    size_t rowBytes = static_cast<size_t>(out.width) * 3;
    out.rgb.assign(rowBytes * static_cast<size_t>(out.height), 0);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline itself. At width 17 a row takes 51 bytes, so scanline 2
        // is written at offset 102.
        JSAMPROW row = out.rgb.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.decoded = true;
}

void Decode(jpeg_decompress_struct& info, ErrorManager& errors, const uint8_t* data, size_t size,
            uint64_t maxPixels, ReferenceJpeg& out) {
    // Returns 0 when set and 1 when EscapeOnError jumps here, leaving in out whatever was reached.
    if (setjmp(errors.escape))
        return;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (!ReadHeader(info, out))
        return;
    bool colourKnown = out.components == 1 || out.components == 3;
    // Widened before multiplying, since 65000 x 65000 would overflow an int.
    if (colourKnown && static_cast<uint64_t>(out.width) * out.height <= maxPixels)
        DecodeRows(info, out);
}

} // namespace

ReferenceJpeg DecodeReferenceJpeg(const uint8_t* data, size_t size, uint64_t maxPixels) {
    ReferenceJpeg out;
    jpeg_decompress_struct info;
    WarningNote note{{}, &out};
    ErrorManager& errors = note.errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = EscapeOnError;
    errors.base.emit_message = NoteWarning;
    jpeg_create_decompress(&info);
    Decode(info, errors, data, size, maxPixels, out);
    if (!out.decoded)
        out.rgb.clear();
    jpeg_destroy_decompress(&info);
    return out;
}
