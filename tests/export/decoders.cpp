/*
 * Decodes PNG, GIF and WebP bytes held in memory into RGBA frames that tests can compare with what
 * they encoded. Each decoder throws std::runtime_error when its library rejects the data. GIF
 * frames come back one by one with their own size and palette, not drawn over each other, while
 * WebP frames are the composed canvas. The input is read in place, so it has to stay alive until
 * the decoder returns.
 */
#include "decoders.h"

#include <cstring>
#include <stdexcept>

#include <gif_lib.h>
#include <png.h>
#include <webp/demux.h>

DecodedPng DecodePng(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw std::runtime_error("not a PNG");
    DecodedPng out;
    // Has to be read before the next line replaces the stored format with the requested one.
    out.channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);
    image.format = PNG_FORMAT_RGBA;
    out.frame.Create(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    // A row stride of 0 means tightly packed rows, which is how the frame's pixels are laid out.
    if (!png_image_finish_read(&image, nullptr, out.frame.pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return out;
}

namespace {

struct MemoryReader {
    const Bytes* bytes;
    size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int size) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    // Near the end of the data this gives fewer bytes than asked for, and giflib takes the short
    // count as a read error.
    const size_t n = std::min<size_t>(static_cast<size_t>(size), r->bytes->size() - r->at);
    std::memcpy(into, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

int LoopCountOf(const SavedImage& image) {
    // giflib keeps the application header and its data as two neighbouring blocks, hence the
    // search for a pair.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& app = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        // The data holds a sub-block id, then the count with its low byte first: 1, 3, 0 means 3
        // loops.
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3)
            return data.Bytes[1] | data.Bytes[2] << 8;
    }
    return -1;
}

DecodedGifFrame FrameOf(GifFileType* gif, int index) {
    const SavedImage& image = gif->SavedImages[index];
    GraphicsControlBlock gcb{};
    // No raster index equals this value, so a frame without a graphics control block has all its
    // pixels looked up in the palette.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, index, &gcb);
    // A frame's own colour map takes precedence over the file's global one.
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    DecodedGifFrame out;
    out.delayCs = gcb.DelayTime;
    out.disposal = gcb.DisposalMode;
    out.paletteSize = map ? map->ColorCount : 0;
    out.frame.Create(image.ImageDesc.Width, image.ImageDesc.Height);
    for (int32_t i = 0; i < image.ImageDesc.Width * image.ImageDesc.Height; ++i) {
        const int entry = image.RasterBits[i];
        uint8_t* p = out.frame.pixels.data() + 4 * i;
        // Tested before the range check, so the transparent index may lie outside the palette. The
        // pixel stays as Create left it.
        if (entry == gcb.TransparentColor)
            continue;
        if (!map || entry >= map->ColorCount)
            throw std::runtime_error("GIF index outside its palette");
        const GifColorType c = map->Colors[entry];
        p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 255;
    }
    return out;
}

} // namespace

DecodedGif DecodeGif(const Bytes& gif) {
    MemoryReader reader{&gif};
    int error = 0;
    GifFileType* file = DGifOpen(&reader, ReadFromMemory, &error);
    if (!file)
        throw std::runtime_error("DGifOpen failed");
    if (DGifSlurp(file) != GIF_OK) {
        DGifCloseFile(file, &error);
        throw std::runtime_error("DGifSlurp failed");
    }
    DecodedGif out;
    // giflib attaches extensions to the image that follows them, so a loop count written ahead of
    // the pictures is found on the first one.
    for (int i = 0; i < file->ImageCount; ++i) {
        if (i == 0)
            out.loopCount = LoopCountOf(file->SavedImages[0]);
        out.frames.push_back(FrameOf(file, i));
    }
    // Closing frees the saved images, so it comes after the last frame has been copied.
    DGifCloseFile(file, &error);
    return out;
}

DecodedWebp DecodeWebp(const Bytes& webp) {
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPData data{webp.data(), webp.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        throw std::runtime_error("not a WebP animation");
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    DecodedWebp out;
    out.loopCount = static_cast<int>(info.loop_count);
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            WebPAnimDecoderDelete(decoder);
            throw std::runtime_error("WebP frame damaged");
        }
        RgbaFrame frame;
        frame.Create(static_cast<int32_t>(info.canvas_width),
                     static_cast<int32_t>(info.canvas_height));
        // The decoder owns this buffer and reuses it for the next frame, so the pixels are copied
        // out now.
        std::memcpy(frame.pixels.data(), pixels, frame.pixels.size());
        out.frames.push_back(std::move(frame));
        out.timestampsMs.push_back(timestamp);
    }
    WebPAnimDecoderDelete(decoder);
    return out;
}
