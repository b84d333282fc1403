/*
 * Decodes PNG, GIF, WebP and animated PNG from memory into RGBA frames, so tests can compare what
 * was exported pixel by pixel. GIF, WebP and plain PNG go through their libraries. An animated PNG
 * is taken apart by hand: its chunks are walked, each frame's data is wrapped as a PNG of its own,
 * and DecodePng reads that. Damaged input ends in a std::runtime_error.
 */
#include "decoders.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <gif_lib.h>
#include <png.h>
#include <webp/demux.h>
#include <zlib.h>

// Colour is ignored where both pixels have alpha 0, so (10, 20, 30, 0) matches (0, 0, 0, 0).
// Partly transparent pixels must match in full.
bool SamePicture(const RgbaFrame& a, const RgbaFrame& b) {
    if (a.width != b.width || a.height != b.height)
        return false;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        if (a.pixels[i + 3] != b.pixels[i + 3])
            return false;
        if (a.pixels[i + 3] != 0 &&
            (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
             a.pixels[i + 2] != b.pixels[i + 2]))
            return false;
    }
    return true;
}

DecodedPng DecodePng(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        throw std::runtime_error("not a PNG");
    DecodedPng out;
    // The format still describes the file here. It has to be read before it is overwritten with
    // the RGBA request below, or each picture would report four channels and no palette. A palette
    // picture counts as one channel.
    out.channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);
    out.palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGBA;
    out.frame.Create(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    // A row stride of 0 asks libpng for tightly packed rows, which is how the frame stores them.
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
    // Near the end fewer bytes are given than asked for, down to 0, and giflib takes the short
    // count as a read error.
    const size_t n = std::min<size_t>(static_cast<size_t>(size), r->bytes->size() - r->at);
    std::memcpy(into, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

// The loop count lies in the block after the NETSCAPE2.0 one, low byte before high byte: 1, 4, 0
// gives 4. Without such a pair the result is -1, which keeps "no loop extension" apart from a
// stored 0.
int LoopCountOf(const SavedImage& image) {
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& app = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3)
            return data.Bytes[1] | data.Bytes[2] << 8;
    }
    return -1;
}

DecodedGifFrame FrameOf(GifFileType* gif, int index) {
    const SavedImage& image = gif->SavedImages[index];
    GraphicsControlBlock gcb{};
    // Preset to a value no pixel index can have, so a frame without a graphics control block has
    // no transparent pixels.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, index, &gcb);
    // A frame's own palette takes precedence over the one shared by the file.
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
        // Tested before the range check, as a transparent index needs no palette entry. The pixel
        // keeps what Create put there.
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
    for (int i = 0; i < file->ImageCount; ++i) {
        // The loop extension precedes the first image, so giflib stores it with that image.
        if (i == 0)
            out.loopCount = LoopCountOf(file->SavedImages[0]);
        out.frames.push_back(FrameOf(file, i));
    }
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
        // The buffer belongs to the decoder and is reused for the next frame, so the pixels are
        // copied. It holds the whole composed canvas, not just the changed part.
        std::memcpy(frame.pixels.data(), pixels, frame.pixels.size());
        out.frames.push_back(std::move(frame));
        // These are the times at which frames end, counted from the start, so a frame's duration
        // is the difference from the one before.
        out.timestampsMs.push_back(timestamp);
    }
    WebPAnimDecoderDelete(decoder);
    return out;
}

namespace {

uint32_t BigU32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Appends length, type, data and CRC, with both numbers in big-endian order. The CRC covers type
// and data but not the length, so its start is noted after the length is written.
void PutChunk(Bytes& out, const char* type, const uint8_t* data, size_t size) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(size >> shift));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(crc >> shift));
}

struct ApngFrameData {
    Bytes data;
    int delayMs = 0;
};

} // namespace

// Frames are rebuilt with the file's own IHDR, so each has to cover the full canvas. The palette
// chunks are not carried over, so the pictures must be RGB or RGBA.
DecodedApng DecodeApng(const Bytes& apng) {
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (apng.size() < 8 || !std::equal(kSignature, kSignature + 8, apng.begin()))
        throw std::runtime_error("not a PNG");
    Bytes ihdr;
    std::vector<ApngFrameData> frames;
    DecodedApng out;
    uint32_t sequence = 0;
    // Stays -1 without an acTL chunk, which no frame count equals, so a PNG that is not animated
    // is refused at the end.
    int declared = -1;
    // A chunk takes 12 bytes besides its data: 4 each for length, type and CRC.
    for (size_t at = 8; at + 12 <= apng.size();) {
        const uint32_t length = BigU32(&apng[at]);
        const std::string type(apng.begin() + at + 4, apng.begin() + at + 8);
        if (at + 12 + length > apng.size())
            throw std::runtime_error("chunk past the end");
        const uint8_t* data = &apng[at + 8];
        if (type == "IHDR") {
            ihdr.assign(data, data + length);
        } else if (type == "acTL") {
            declared = static_cast<int>(BigU32(data));
            out.loopCount = static_cast<int>(BigU32(data + 4));
        } else if (type == "fcTL") {
            // fcTL and fdAT share one counter, so a gap or a swap between the two kinds is noticed
            // as well.
            if (BigU32(data) != sequence++)
                throw std::runtime_error("fcTL out of sequence");
            const int num = data[20] << 8 | data[21];
            const int den = data[22] << 8 | data[23];
            // A denominator of 0 stands for 100 in APNG, hence num * 10 ms. Otherwise 83 over 1000
            // gives 83 ms.
            frames.push_back({{}, den == 0 ? num * 10 : num * 1000 / den});
        } else if (type == "IDAT") {
            // The first fcTL must come before the picture data, which makes IDAT the first frame.
            // Several IDAT chunks are joined in order.
            if (frames.size() != 1)
                throw std::runtime_error("IDAT not the first frame's");
            frames.back().data.insert(frames.back().data.end(), data, data + length);
        } else if (type == "fdAT") {
            if (frames.size() < 2 || BigU32(data) != sequence++)
                throw std::runtime_error("fdAT out of place or sequence");
            // The first 4 bytes are the sequence number; what follows is ordinary IDAT data.
            frames.back().data.insert(frames.back().data.end(), data + 4, data + length);
        }
        at += 12 + length;
    }
    if (declared != static_cast<int>(frames.size()) || ihdr.size() != 13)
        throw std::runtime_error("frame count or header wrong");
    // Byte 9 of the header is the colour type, where 6 means RGBA.
    out.channels = ihdr[9] == 6 ? 4 : 3;
    for (const ApngFrameData& f : frames) {
        Bytes png(kSignature, kSignature + 8);
        PutChunk(png, "IHDR", ihdr.data(), ihdr.size());
        PutChunk(png, "IDAT", f.data.data(), f.data.size());
        PutChunk(png, "IEND", nullptr, 0);
        out.frames.push_back(DecodePng(png).frame);
        out.delaysMs.push_back(f.delayMs);
    }
    return out;
}
