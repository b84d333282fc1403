#include "import/strip_encoder.h"

#include <cstdlib>

#include "export/bmp_writer.h"
#include "export/rgba_frame.h"
#include "image/jpeg_encoder.h"
#include "image/rgb565.h"
#include "import/decoded_strip.h"

namespace {

size_t IndexOf(int32_t x, int32_t y, int32_t width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

struct Point {
    int32_t x;
    int32_t y;
};

// Fills one frame's hidden pixels (columns left .. left + fw - 1).
void BleedFrame(ViewMembers& s, int32_t left, int32_t fw) {
    const int32_t h = s.height;
    std::vector<uint8_t> filled(static_cast<size_t>(fw) * h, 0);
    std::vector<Point> ring;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < fw; ++x)
            if (CodeShowsImage(s.codes[IndexOf(left + x, y, s.width)])) {
                filled[IndexOf(x, y, fw)] = 1;
                ring.push_back({x, y});
            }
    static constexpr Point kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!ring.empty()) {
        std::vector<Point> next;
        for (const Point p : ring)
            for (const Point d : kSteps) {
                const Point q{p.x + d.x, p.y + d.y};
                if (q.x >= 0 && q.x < fw && q.y >= 0 && q.y < h && !filled[IndexOf(q.x, q.y, fw)]) {
                    filled[IndexOf(q.x, q.y, fw)] = 2; // in this ring, not yet a source
                    next.push_back(q);
                }
            }
        for (const Point q : next) {
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (const Point d : kSteps) {
                const Point n{q.x + d.x, q.y + d.y};
                if (n.x < 0 || n.x >= fw || n.y < 0 || n.y >= h ||
                    filled[IndexOf(n.x, n.y, fw)] != 1)
                    continue;
                const uint8_t* c = &s.rgb[IndexOf(left + n.x, n.y, s.width) * 3];
                for (int i = 0; i < 3; ++i)
                    sum[i] += c[i];
                ++count;
            }
            uint8_t* out = &s.rgb[IndexOf(left + q.x, q.y, s.width) * 3];
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<uint8_t>((sum[i] + count / 2) / count);
        }
        for (const Point q : next)
            filled[IndexOf(q.x, q.y, fw)] = 1;
        ring = std::move(next);
    }
}

int ChannelError(uint8_t a, uint8_t b) {
    return std::abs(int{a} - int{b});
}

} // namespace

namespace {

uint8_t CodeOfFramePixel(const Picture& frame, int32_t cycles, int32_t cycle, int32_t x, int32_t y,
                         const StripOptions& options) {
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
            Widen565(Rgb565FromBgr(src[2], src[1], src[0]), want);
            Widen565(decoded.At(x, y), got);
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

bool EncodeMembers(const Art& art, const StripOptions& options, std::vector<ViewMembers>* views) {
    views->assign(art.views.size(), ViewMembers());
    for (size_t v = 0; v < art.views.size(); ++v) {
        ViewMembers& m = (*views)[v];
        BuildStrip(art, v, options, &m);
        BleedEdges(m, art.frameWidth);
        m.jpeg = EncodeRgbJpeg(m.width, m.height, m.rgb, options.quality, options.fullChroma);
        if (!options.noMask && !options.givenMask)
            m.bmp = EncodeMaskBmp(m.width, m.height, m.codes);
        if (!MeasureError(m, m.jpeg, &m.error))
            return false;
    }
    return true;
}
