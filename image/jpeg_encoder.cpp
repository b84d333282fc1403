/*
 * Compresses rows of samples into a JPEG held in memory, using libjpeg. EncodeJpegRows takes the
 * library through its fixed order: create, set the destination, configure, start, write scanlines,
 * finish, destroy. Each row is fetched from the caller's callback just before it is compressed,
 * and EncodeRgbJpeg wraps a packed RGB array in such a callback.
 */
#include "image/jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct InputLayout {
    int components;
    J_COLOR_SPACE space;
};

InputLayout LayoutOf(JpegInput input) {
    switch (input) {
    case JpegInput::Grey:
        return {1, JCS_GRAYSCALE};
    case JpegInput::Cmyk:
        return {4, JCS_CMYK};
    case JpegInput::Rgb:
        break;
    }
    return {3, JCS_RGB};
}

void Configure(jpeg_compress_struct& info, const JpegEncoding& encoding) {
    const InputLayout layout = LayoutOf(encoding.input);
    info.image_width = static_cast<JDIMENSION>(encoding.width);
    info.image_height = static_cast<JDIMENSION>(encoding.height);
    info.input_components = layout.components;
    info.in_color_space = layout.space;
    // The defaults are derived from in_color_space, so the input fields must be set first. The
    // call also resets quality and sampling factors, so those changes have to follow it.
    jpeg_set_defaults(&info);
    if (encoding.quality >= 0)
        jpeg_set_quality(&info, encoding.quality, TRUE);
    if (encoding.fullChroma)
        for (int i = 0; i < info.num_components; ++i) {
            info.comp_info[i].h_samp_factor = 1;
            info.comp_info[i].v_samp_factor = 1;
        }
    if (encoding.configure)
        encoding.configure(info);
}

} // namespace

std::vector<uint8_t> EncodeJpegRows(const JpegEncoding& encoding) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    Configure(info, encoding);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(encoding.row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + outSize);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated this buffer with malloc and leaves it to the caller; destroying the
    // compressor does not free it.
    std::free(out);
    return bytes;
}

std::vector<uint8_t> EncodeRgbJpeg(int width, int height, const std::vector<uint8_t>& rgb,
                                   int quality, bool fullChroma) {
    JpegEncoding encoding;
    encoding.width = width;
    encoding.height = height;
    encoding.quality = quality;
    encoding.fullChroma = fullChroma;
    // With width 10, row 2 starts at byte 2 * 10 * 3 = 60. The cast makes the product size_t, not
    // int.
    encoding.row = [&](int y) { return &rgb[static_cast<size_t>(y) * width * 3]; };
    return EncodeJpegRows(encoding);
}
