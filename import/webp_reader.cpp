/*
 * Decodes a WebP image, still or animated, into one full-canvas RGBA picture per frame. The size
 * is checked against the file's byte count twice: from the bitstream header before a decoder
 * exists, then with the frame count before the first frame is decoded. Failures leave through
 * Refuse, which fills the error and gives false.
 */
#include <cstring>

#include <webp/decode.h>
#include <webp/demux.h>

#include "import/picture_readers.h"
#include "import/read_budget.h"

namespace {

// Frees the decoder on every return from ReadWebp; deleting null is allowed, so a failed creation
// needs no special case.
struct AnimDecoder {
    WebPAnimDecoder* decoder = nullptr;
    ~AnimDecoder() { WebPAnimDecoderDelete(decoder); }
};

bool Refuse(const std::string& file, const char* reason, ArtError* error) {
    *error = {file, reason};
    return false;
}

} // namespace

bool ReadWebp(const std::vector<uint8_t>& bytes, const std::string& file,
              std::vector<Picture>* frames, ArtError* error) {
    frames->clear();
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
        return Refuse(file, "not a WebP file, or its header is damaged", error);
    // The decoder keeps two canvases of its own besides the frames we keep.
    if (!FitsBudget(features.width, features.height, 4, 3, bytes.size()))
        return Refuse(file, "declares a picture larger than its bytes can hold", error);
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return Refuse(file, "the WebP library does not match", error);
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{bytes.data(), bytes.size()};
    AnimDecoder anim{WebPAnimDecoderNew(&data, &options)};
    WebPAnimInfo info;
    if (!anim.decoder || !WebPAnimDecoderGetInfo(anim.decoder, &info))
        return Refuse(file, "damaged or cut WebP file", error);
    // A 10-frame animation is counted as 12 canvases: the 10 copies kept and the decoder's own
    // two.
    if (!FitsBudget(info.canvas_width, info.canvas_height, 4, info.frame_count + 2, bytes.size()))
        return Refuse(file, "declares more frames than its bytes can hold", error);
    while (WebPAnimDecoderHasMoreFrames(anim.decoder)) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(anim.decoder, &pixels, &timestamp)) {
            // Frames decoded before the damage are dropped, so a refused file leaves the list
            // empty.
            frames->clear();
            return Refuse(file, "a frame is damaged or cut", error);
        }
        Picture frame;
        frame.width = static_cast<int32_t>(info.canvas_width);
        frame.height = static_cast<int32_t>(info.canvas_height);
        // The buffer belongs to the decoder and is valid only until its next call, so the pixels
        // are copied. Widening the width first keeps the product out of 32-bit arithmetic.
        frame.rgba.assign(pixels, pixels + static_cast<size_t>(frame.width) * frame.height * 4);
        frames->push_back(std::move(frame));
    }
    if (frames->empty())
        return Refuse(file, "has no frames", error);
    return true;
}
