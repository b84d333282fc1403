/*
 * Lays the frames of each view side by side in one strip and encodes it as a JPEG, with a mask
 * where one is wanted. BuildStrip gives each pixel a code and copies the colours that show,
 * BleedEdges fills the hidden pixels from shown ones, and MeasureError decodes the JPEG again to
 * compare it with the strip. The order matters: the bleed reads the codes, and the JPEG is made
 * from the bled colours, which keeps hard edges against black out of its blocks. EncodeMembers
 * runs the views in parallel, each writing to its own ViewMembers.
 */
#include "import/strip_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "export/bmp_writer.h"
#include "export/rgba_frame.h"
#include "image/jpeg_encoder.h"
#include "image/rgb565.h"
#include "import/decoded_strip.h"
#include "platform/thread_pool.h"

namespace {

size_t IndexOf(int32_t x, int32_t y, int32_t width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// (sum + count / 2) / count for the 1 to 4 filled neighbours a pixel has,
// without a division by a variable (the bleed's inner loop).
uint8_t RoundedMean(int sum, int count) {
    // Halves round up: 10 and 11 give 22 >> 1 = 11. For three, count / 2 is 1, so a sum of 32
    // gives 33 / 3 = 11.
    switch (count) {
    case 1:
        return static_cast<uint8_t>(sum);
    case 2:
        return static_cast<uint8_t>((sum + 1) >> 1);
    case 3:
        return static_cast<uint8_t>((sum + 1) / 3);
    default:
        return static_cast<uint8_t>((sum + 2) >> 2);
    }
}

// One frame while it is bled: its pixels with a border of one around them,
// so that no neighbour needs a bounds check, each with its state and colour.
struct BorderedFrame {
    // kOpen waits for a colour; kInRing is being filled now and is not read as a neighbour yet;
    // kBorder is neither filled nor read, so the fill stops there.
    enum State : uint8_t { kOpen = 0, kSource = 1, kInRing = 2, kBorder = 3 };

    int32_t width = 0; // the frame's width + 2
    // Index steps to the right, left, lower and upper neighbours; diagonals do not count. For a
    // frame 4 wide the bordered width is 6, so pixel 0,0 sits at 7 with neighbours 8, 6, 13 and 1.
    int32_t steps[4] = {};
    std::vector<uint8_t> state;
    std::vector<uint8_t> rgb;

    uint8_t* Rgb(int32_t at) { return &rgb[static_cast<size_t>(at) * 3]; }
    uint8_t& StateAt(int32_t at) { return state[static_cast<size_t>(at)]; }
};

// Frame columns left .. left + fw - 1 of the strip, shown pixels the sources.
BorderedFrame LoadFrame(const ViewMembers& s, int32_t left, int32_t fw) {
    BorderedFrame f;
    f.width = fw + 2;
    f.steps[0] = 1;
    f.steps[1] = -1;
    f.steps[2] = f.width;
    f.steps[3] = -f.width;
    // All states begin as border and the loop overwrites the inside, which leaves a rim one pixel
    // wide.
    f.state.assign(static_cast<size_t>(f.width) * (s.height + 2), BorderedFrame::kBorder);
    f.rgb.assign(f.state.size() * 3, 0);
    for (int32_t y = 0; y < s.height; ++y) {
        for (int32_t x = 0; x < fw; ++x) {
            const bool shown = CodeShowsImage(s.codes[IndexOf(left + x, y, s.width)]);
            f.StateAt(static_cast<int32_t>(IndexOf(x + 1, y + 1, f.width))) =
                shown ? BorderedFrame::kSource : BorderedFrame::kOpen;
        }
        std::copy_n(&s.rgb[IndexOf(left, y, s.width) * 3], static_cast<size_t>(fw) * 3,
                    &f.rgb[IndexOf(1, y + 1, f.width) * 3]);
    }
    return f;
}

void StoreFrame(const BorderedFrame& f, ViewMembers& s, int32_t left, int32_t fw) {
    for (int32_t y = 0; y < s.height; ++y)
        std::copy_n(&f.rgb[IndexOf(1, y + 1, f.width) * 3], static_cast<size_t>(fw) * 3,
                    &s.rgb[IndexOf(left, y, s.width) * 3]);
}

// The open pixels beside `ring`, marked as the next ring.
void NextRing(BorderedFrame& f, const std::vector<int32_t>& ring, std::vector<int32_t>* next) {
    next->clear();
    for (const int32_t p : ring)
        for (const int32_t d : f.steps)
            if (f.StateAt(p + d) == BorderedFrame::kOpen) {
                // Marked at once, so that a pixel touching two ring pixels is listed only once.
                f.StateAt(p + d) = BorderedFrame::kInRing; // not yet a source
                next->push_back(p + d);
            }
}

// Each pixel of the ring gets the mean of its source neighbours; then the
// ring's pixels are sources for the next.
void FillRing(BorderedFrame& f, const std::vector<int32_t>& ring) {
    // Each ring pixel was reached from a source, so count is at least 1. The states change only
    // after the whole ring is filled, which makes the result independent of its order: in a single
    // row of 10, hidden, hidden, 20 the hidden two become 10 and 20.
    for (const int32_t q : ring) {
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (const int32_t d : f.steps) {
            if (f.StateAt(q + d) != BorderedFrame::kSource)
                continue;
            const uint8_t* c = f.Rgb(q + d);
            for (int i = 0; i < 3; ++i)
                sum[i] += c[i];
            ++count;
        }
        uint8_t* out = f.Rgb(q);
        for (int i = 0; i < 3; ++i)
            out[i] = RoundedMean(sum[i], count);
    }
    for (const int32_t q : ring)
        f.StateAt(q) = BorderedFrame::kSource;
}

// Fills one frame's hidden pixels (columns left .. left + fw - 1), ring by
// ring outwards from the shown ones.
void BleedFrame(ViewMembers& s, int32_t left, int32_t fw) {
    BorderedFrame f = LoadFrame(s, left, fw);
    std::vector<int32_t> sources;
    for (int32_t at = 0; at < static_cast<int32_t>(f.state.size()); ++at)
        if (f.StateAt(at) == BorderedFrame::kSource)
            sources.push_back(at);
    std::vector<int32_t> ring;
    NextRing(f, sources, &ring);
    std::vector<int32_t> next;
    // Each pass turns open pixels into sources, so the loop ends. A frame with nothing shown has
    // no first ring and keeps its colours.
    while (!ring.empty()) {
        FillRing(f, ring);
        NextRing(f, ring, &next);
        ring.swap(next);
    }
    StoreFrame(f, s, left, fw);
}

int ChannelError(uint8_t a, uint8_t b) {
    return std::abs(int{a} - int{b});
}

} // namespace

namespace {

uint8_t CodeOfFramePixel(const Picture& frame, int32_t cycles, int32_t cycle, int32_t x, int32_t y,
                         const StripOptions& options) {
    // No mask beats a given mask, and a given mask beats the art's own layer codes and alpha.
    if (options.noMask)
        return kCodeCopy;
    if (options.givenMask)
        return CodeInCycle(*options.givenMask, frame.width, cycles, cycle, x, y);
    return CodeOfPixel(frame.Pixel(x, y), frame.CodeAt(x, y), options.rule);
}

} // namespace

void BuildStrip(const Art& art, size_t view, const StripOptions& options, ViewMembers* out) {
    const int32_t fw = art.frameWidth;
    const std::vector<Picture>& frames = art.views[view];
    const auto cycles = static_cast<int32_t>(frames.size());
    out->width = fw * static_cast<int32_t>(frames.size());
    out->height = art.frameHeight;
    out->codes.assign(static_cast<size_t>(out->width) * out->height, kCodeLeftOut);
    out->rgb.assign(static_cast<size_t>(out->width) * out->height * 3, 0);
    for (size_t c = 0; c < frames.size(); ++c) {
        const Picture& frame = frames[c];
        for (int32_t y = 0; y < out->height; ++y)
            for (int32_t x = 0; x < fw; ++x) {
                // Frame 2 of width 32 starts at column 64, so its x 5 lands in column 69.
                const size_t at = IndexOf(static_cast<int32_t>(c) * fw + x, y, out->width);
                const uint8_t* p = frame.Pixel(x, y);
                const uint8_t code =
                    CodeOfFramePixel(frame, cycles, static_cast<int32_t>(c), x, y, options);
                out->codes[at] = code;
                if (CodeShowsImage(code))
                    std::copy(p, p + 3, &out->rgb[at * 3]);
            }
    }
}

void BleedEdges(ViewMembers& strip, int32_t frameWidth) {
    // A width of zero would keep `left` from moving and the loop from ending.
    if (frameWidth <= 0)
        return;
    for (int32_t left = 0; left + frameWidth <= strip.width; left += frameWidth)
        BleedFrame(strip, left, frameWidth);
}

bool MeasureError(const ViewMembers& strip, const std::vector<uint8_t>& jpeg, ViewError* error) {
    Strip565 decoded;
    if (!DecodeStrip565(jpeg, &decoded) || decoded.width != strip.width ||
        decoded.height != strip.height)
        return false;
    uint64_t total = 0;
    *error = ViewError();
    for (int32_t y = 0; y < strip.height; ++y)
        for (int32_t x = 0; x < strip.width; ++x) {
            const size_t at = IndexOf(x, y, strip.width);
            const uint8_t code = strip.codes[at];
            if (!CodeShowsImage(code))
                continue;
            const uint8_t* src = &strip.rgb[at * 3];
            uint8_t want[3];
            uint8_t got[3];
            // The strip's colour goes through RGB565 first, so the rounding that format makes by
            // itself is not counted as error.
            Widen565(Rgb565FromBgr(src[2], src[1], src[0]), want);
            Widen565(decoded.At(x, y), got);
            // A tint pixel is measured in green alone, the one channel ExportPixel takes from it;
            // it adds 1 channel to the mean where a copied pixel adds 3.
            const int first = IsTintCode(code) ? 1 : 0;
            const int last = IsTintCode(code) ? 1 : 2;
            for (int i = first; i <= last; ++i) {
                const int e = ChannelError(want[i], got[i]);
                error->largest = std::max(error->largest, e);
                total += static_cast<uint64_t>(e);
                ++error->channels;
            }
        }
    error->mean =
        error->channels ? static_cast<double>(total) / static_cast<double>(error->channels) : 0.0;
    return true;
}

namespace {

// One view's members; the views share nothing, so they encode side by side.
bool EncodeView(const Art& art, size_t v, const StripOptions& options, ViewMembers* m) {
    BuildStrip(art, v, options, m);
    BleedEdges(*m, art.frameWidth);
    m->jpeg = EncodeRgbJpeg(m->width, m->height, m->rgb, options.quality, options.fullChroma);
    // No mask is encoded when none is wanted or when the options bring their own.
    if (!options.noMask && !options.givenMask)
        m->bmp = EncodeMaskBmp(m->width, m->height, m->codes);
    return MeasureError(*m, m->jpeg, &m->error);
}

} // namespace

bool EncodeMembers(const Art& art, const StripOptions& options, std::vector<ViewMembers>* views) {
    views->assign(art.views.size(), ViewMembers());
    // Elements are char rather than bool, because a vector of bool packs its elements into shared
    // bytes, and views finishing together could overwrite one another's results.
    std::vector<char> encoded(art.views.size(), 0);
    ThreadPool::Shared().ForEach(art.views.size(), [&](size_t v) {
        encoded[v] = EncodeView(art, v, options, &(*views)[v]);
    });
    return std::all_of(encoded.begin(), encoded.end(), [](char ok) { return ok != 0; });
}
