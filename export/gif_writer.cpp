/*
 * Encodes frames as a looping GIF through giflib. WriteAnimatedGif writes the screen descriptor
 * and the loop extension, then for each frame dithers partial alpha, indexes the colours and puts
 * a control block followed by the image with its own palette. Bytes reach the ByteSink through the
 * WriteToSink callback, and closing the handle writes the trailer that ends the file.
 */
#include "export/gif_writer.h"

#include <memory>

#include <gif_lib.h>

#include "export/gif_palette.h"

namespace {

constexpr int kColorResolution = 8;

// giflib compares the returned count with the size it asked for, so 0 reports a failed write.
int WriteToSink(GifFileType* gif, const GifByteType* data, int size) {
    auto* sink = static_cast<ByteSink*>(gif->UserData);
    return size >= 0 && sink->Write(data, static_cast<size_t>(size)) ? size : 0;
}

// Closes (and frees) the giflib handle on every way out.
struct GifCloser {
    // Serves the early returns, where a failure is already being reported, so the result of
    // closing is dropped.
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

bool PutLoop(GifFileType* gif, int32_t loopCount) {
    static const char kApplication[] = "NETSCAPE2.0";
    // A sub-block id of 1, then the count with its low byte first: 300 becomes 1, 44, 1.
    // CheckAnimation's limit of 65535 keeps the high part within a byte.
    const GifByteType repeat[3] = {1, static_cast<GifByteType>(loopCount & 0xFF),
                                   static_cast<GifByteType>(loopCount >> 8)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, repeat) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutControl(GifFileType* gif, uint16_t delay, int transparentIndex, bool clearAfter) {
    GraphicsControlBlock gcb{};
    // A transparent pixel shows whatever is already on the canvas, so with transparency each frame
    // is cleared away before the next. Opaque frames cover each other and can stay.
    gcb.DisposalMode = clearAfter ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delay;
    gcb.TransparentColor = transparentIndex >= 0 ? transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&gcb, extension);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
           GIF_OK;
}

bool PutImage(GifFileType* gif, IndexedFrame& frame, int32_t width, int32_t height) {
    const int entries = static_cast<int>(frame.palette.size());
    // GIF colour tables hold a power of two entries, so the rest is padded with black: 5 colours
    // give 3 bits and a table of 8.
    std::vector<GifColorType> colors(static_cast<size_t>(1) << GifBitSize(entries), GifColorType{});
    for (int i = 0; i < entries; ++i)
        colors[i] = {frame.palette[i][0], frame.palette[i][1], frame.palette[i][2]};
    std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(static_cast<int>(colors.size()), colors.data()));
    if (!map || EGifPutImageDesc(gif, 0, 0, width, height, false, map.get()) != GIF_OK)
        return false;
    for (int32_t y = 0; y < height; ++y)
        if (EGifPutLine(gif, frame.indices.data() + static_cast<size_t>(y) * width, width) !=
            GIF_OK)
            return false;
    return true;
}

// GIF has no partial transparency: a pixel neither fully shown nor fully
// left out (the blend and shadow pixels, at half alpha) is shown on one
// square of a checkerboard and left out on the other, so over any backdrop
// it reads as half covered.
RgbaFrame DitherPartialAlpha(const RgbaFrame& frame) {
    RgbaFrame out = frame;
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            uint8_t& alpha = out.Pixel(x, y)[3];
            // (0, 0) is shown, (1, 0) left out, (1, 1) shown. The choice depends only on position,
            // so the pattern stays still from frame to frame.
            if (alpha != 0 && alpha != 255)
                alpha = (x + y) % 2 == 0 ? 255 : 0;
        }
    return out;
}

// Partial alpha counts as well, since the checkerboard can leave such pixels out.
bool AnyTransparency(const std::vector<RgbaFrame>& frames) {
    for (const RgbaFrame& f : frames)
        for (size_t i = 3; i < f.pixels.size(); i += 4)
            if (f.pixels[i] != 255)
                return true;
    return false;
}

} // namespace

ExportResult WriteAnimatedGif(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                              ByteSink& sink) {
    if (ExportResult checked = CheckAnimation(frames, options); !checked.ok())
        return checked;
    const int32_t width = frames.front().width, height = frames.front().height;
    // GIF stores width and height in 16 bits.
    if (width > 0xFFFF || height > 0xFFFF)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    int error = 0;
    GifPtr gif(EGifOpen(&sink, WriteToSink, &error));
    if (!gif)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    // Loop and control extensions need GIF89a, and the version must be set before the screen
    // descriptor, which writes the file's signature.
    EGifSetGifVersion(gif.get(), true);
    const ExportResult writeFailed = ExportResult::Fail(ExportStatus::WriteFailed);
    if (EGifPutScreenDesc(gif.get(), width, height, kColorResolution, 0, nullptr) != GIF_OK ||
        !PutLoop(gif.get(), options.loopCount))
        return writeFailed;
    const std::vector<uint16_t> delays = GifDelays(frames.size(), options.fps);
    // One answer for the whole animation: an opaque frame must also be cleared if a later one has
    // holes it would show through.
    const bool clearAfter = AnyTransparency(frames);
    for (size_t i = 0; i < frames.size(); ++i) {
        IndexedFrame indexed;
        if (ExportResult r = IndexFrame(DitherPartialAlpha(frames[i]), indexed); !r.ok())
            return r;
        // A control block applies to the image that follows it, so this order matters.
        if (!PutControl(gif.get(), delays[i], indexed.transparentIndex, clearAfter) ||
            !PutImage(gif.get(), indexed, width, height))
            return writeFailed;
    }
    // Taken out of the smart pointer so the handle is closed once, here, where a failure to write
    // the trailer or the last bytes can still be reported.
    GifFileType* handle = gif.release();
    if (EGifCloseFile(handle, &error) != GIF_OK)
        return writeFailed;
    return {};
}
