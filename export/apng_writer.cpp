/*
 * Streams an animated PNG chunk by chunk through libpng: header and acTL, then an fcTL and the
 * compressed pieces for every frame, then IEND. Each Put function sets the jump target on the
 * shared png handle again, because a target is valid only while the function that set it is still
 * running. WriteAnimatedPng holds the sequence counter, and PutFrame advances it from frame to
 * frame.
 */
#include "export/apng_writer.h"

#include <csetjmp>

#include "export/png_deflate.h"
#include "export/png_io.h"
#include "export/png_writer.h"

namespace {

constexpr uint16_t kMsPerSecond = 1000;

// High byte first, as PNG stores its integers: 300 becomes 0, 0, 1, 44.
void PutU32(png_bytep at, uint32_t v) {
    at[0] = static_cast<png_byte>(v >> 24);
    at[1] = static_cast<png_byte>(v >> 16);
    at[2] = static_cast<png_byte>(v >> 8);
    at[3] = static_cast<png_byte>(v);
}

void PutU16(png_bytep at, uint16_t v) {
    at[0] = static_cast<png_byte>(v >> 8);
    at[1] = static_cast<png_byte>(v);
}

// Only plain C data lives across each setjmp, so a libpng error's longjmp
// skips no destructor.
bool PutHeader(png_structp png, png_infop info, const RgbaFrame& first, bool alpha,
               uint32_t frameCount, uint32_t loops) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    WriteRgbPngHeader(png, info, first.width, first.height, alpha);
    // acTL has to come before the first IDAT. Its second number is the play count, where 0 means
    // forever, so loopCount goes in unchanged.
    png_byte actl[8];
    PutU32(actl, frameCount);
    PutU32(actl + 4, loops);
    static const png_byte kActl[5] = "acTL";
    png_write_chunk(png, kActl, actl, sizeof actl);
    return true;
}

struct FrameChunks {
    const RgbaFrame* frame;
    uint16_t delayMs;
    bool first; // the first frame's data is the file's IDAT
    const std::vector<std::vector<uint8_t>>* pieces;
};

bool PutFrame(png_structp png, const FrameChunks& f, uint32_t* sequence) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_byte fctl[26] = {};
    // fcTL and fdAT chunks draw from one counter, while IDAT takes no number. With two pieces a
    // frame, frame 0 uses 0 for its fcTL, and frame 1 uses 1 for its fcTL and 2 and 3 for its
    // data.
    PutU32(fctl, (*sequence)++);
    PutU32(fctl + 4, static_cast<uint32_t>(f.frame->width));
    PutU32(fctl + 8, static_cast<uint32_t>(f.frame->height));
    // Bytes 12 to 19, the frame's x and y offset, keep their zeros, so each frame covers the whole
    // canvas.
    PutU16(fctl + 20, f.delayMs);
    PutU16(fctl + 22, kMsPerSecond); // dispose_op 0 (none), blend_op 0 (source) follow
    static const png_byte kFctl[5] = "fcTL", kIdat[5] = "IDAT", kFdat[5] = "fdAT";
    png_write_chunk(png, kFctl, fctl, sizeof fctl);
    for (const std::vector<uint8_t>& piece : *f.pieces) {
        if (piece.empty())
            continue;
        if (f.first) {
            png_write_chunk(png, kIdat, piece.data(), piece.size());
            continue;
        }
        png_byte number[4];
        PutU32(number, (*sequence)++);
        // The declared length includes the 4-byte sequence number: a piece of 1000 bytes makes a
        // chunk of 1004.
        png_write_chunk_start(png, kFdat, static_cast<png_uint_32>(piece.size() + 4));
        png_write_chunk_data(png, number, 4);
        png_write_chunk_data(png, piece.data(), piece.size());
        png_write_chunk_end(png);
    }
    return true;
}

bool PutEnd(png_structp png) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    static const png_byte kIend[5] = "IEND";
    png_write_chunk(png, kIend, nullptr, 0);
    return true;
}

bool AnyTransparency(const std::vector<RgbaFrame>& frames) {
    for (const RgbaFrame& f : frames)
        if (HasTransparency(f))
            return true;
    return false;
}

} // namespace

ExportResult WriteAnimatedPng(const std::vector<RgbaFrame>& frames, const AnimationOptions& options,
                              ByteSink& sink) {
    if (ExportResult checked = CheckAnimation(frames, options); !checked.ok())
        return checked;
    PngWriter w(sink);
    if (!w.info)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    const ExportResult failed = ExportResult::Fail(ExportStatus::EncoderFailed);
    // Decided over all frames, since a PNG has a single colour type: one transparent pixel
    // anywhere makes every frame RGBA.
    const bool alpha = AnyTransparency(frames);
    const std::vector<int64_t> starts = FrameStarts(frames.size(), options.fps, kMsPerSecond);
    uint32_t sequence = 0;
    bool ok = PutHeader(w.png, w.info, frames.front(), alpha, static_cast<uint32_t>(frames.size()),
                        static_cast<uint32_t>(options.loopCount));
    for (size_t i = 0; ok && i < frames.size(); ++i) {
        const std::vector<std::vector<uint8_t>> pieces = DeflatePictureData(frames[i], alpha);
        if (pieces.empty())
            return failed;
        // Taking differences of rounded starts spreads the rounding: at 30 frames a second the
        // starts 0, 33, 67, 100 give delays of 33, 34 and 33 ms. The longest, 1000 ms at 1 frame a
        // second, fits 16 bits.
        const FrameChunks chunks{&frames[i], static_cast<uint16_t>(starts[i + 1] - starts[i]),
                                 i == 0, &pieces};
        ok = PutFrame(w.png, chunks, &sequence);
    }
    ok = ok && PutEnd(w.png);
    if (ok)
        return {};
    return w.state.failed ? ExportResult::Fail(ExportStatus::WriteFailed) : failed;
}
