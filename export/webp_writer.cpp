/*
 * Encodes frames as one lossless animation and hands it to the sink in a single write. The order
 * is fixed: check the input, set up the encoder for the first frame's size, add the frames by
 * start time, close the sequence, assemble. The sink sees nothing until assembly has succeeded.
 * Small owning types release the libwebp objects on every return.
 */
#include "export/webp_writer.h"

#include <memory>

#include <webp/encode.h>
#include <webp/mux.h>

namespace {

// The largest side libwebp encodes, 2^14 - 1.
constexpr int kMaxSide = 16383;
// Mid-way on libwebp's lossless effort scale (0 fastest, 9 smallest).
constexpr int kLosslessLevel = 5;

struct EncoderDeleter {
    void operator()(WebPAnimEncoder* e) const { WebPAnimEncoderDelete(e); }
};

// A picture that refers to the frame's pixels through its own ARGB copy.
class Picture {
public:
    // Initialisation fails when the library does not match the headers; m_ok carries that to
    // Import.
    Picture() { m_ok = WebPPictureInit(&m_picture) != 0; }
    ~Picture() { WebPPictureFree(&m_picture); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // use_argb must be set before the import, or the pixels would be converted to YUV and lose
    // colour. The stride is 4 x width because frame rows are packed.
    bool Import(const RgbaFrame& frame) {
        m_picture.use_argb = 1;
        m_picture.width = frame.width;
        m_picture.height = frame.height;
        return m_ok && WebPPictureImportRGBA(&m_picture, frame.pixels.data(), 4 * frame.width);
    }
    WebPPicture* get() { return &m_picture; }

private:
    WebPPicture m_picture{};
    bool m_ok = false;
};

// Starts empty, so the destructor has nothing to free when assembly never ran or failed.
struct Assembled {
    WebPData data;
    Assembled() { WebPDataInit(&data); }
    ~Assembled() { WebPDataClear(&data); }
};

} // namespace

ExportResult WriteAnimatedWebp(const std::vector<RgbaFrame>& frames,
                               const AnimationOptions& options, ByteSink& sink) {
    if (ExportResult checked = CheckAnimation(frames, options); !checked.ok())
        return checked;
    const int32_t width = frames.front().width, height = frames.front().height;
    if (width > kMaxSide || height > kMaxSide)
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    WebPAnimEncoderOptions encoderOptions;
    WebPConfig config;
    // The preset adjusts a configuration that is already initialised, so it comes last.
    if (!WebPAnimEncoderOptionsInit(&encoderOptions) || !WebPConfigInit(&config) ||
        !WebPConfigLosslessPreset(&config, kLosslessLevel))
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    encoderOptions.anim_params.loop_count = options.loopCount;
    encoderOptions.anim_params.bgcolor = 0x00000000; // transparent black
    std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(
        WebPAnimEncoderNew(width, height, &encoderOptions));
    if (!encoder)
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    // Each entry is a frame's start; the last one serves below as the end of the final frame.
    const std::vector<int64_t> starts = FrameStarts(frames.size(), options.fps, 1000);
    for (size_t i = 0; i < frames.size(); ++i) {
        Picture picture;
        if (!picture.Import(frames[i]))
            return ExportResult::Fail(ExportStatus::OutOfMemory);
        if (!WebPAnimEncoderAdd(encoder.get(), picture.get(), static_cast<int>(starts[i]), &config))
            return ExportResult::Fail(ExportStatus::EncoderFailed);
    }
    // A null picture closes the sequence and gives the last frame its duration; without it libwebp
    // would estimate one. It must come before assembling.
    Assembled assembled;
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, static_cast<int>(starts.back()), nullptr) ||
        !WebPAnimEncoderAssemble(encoder.get(), &assembled.data))
        return ExportResult::Fail(ExportStatus::EncoderFailed);
    if (!sink.Write(assembled.data.bytes, assembled.data.size))
        return ExportResult::Fail(ExportStatus::WriteFailed);
    return {};
}
