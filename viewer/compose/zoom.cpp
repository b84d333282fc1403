/*
 * Zooms a frame by sampling just its visible part into a temporary image and mask at screen size,
 * then running the ordinary frame pass on them, so mask rules apply per screen pixel.
 * ComposeZoomedFrame validates the input and lays out the mask; at 1x it draws straight from the
 * strip, otherwise PlaceZoomedFrame picks the visible window and DrawZoomed fills it. Image and
 * codes are sampled through the same index functions from the same start, which keeps them
 * aligned. Rows are stored from the bottom but sampled from the top.
 */
#include "viewer/compose/zoom.h"

#include <algorithm>
#include <cstring>

#include "viewer/compose/background_grid.h"
#include "viewer/compose/frame_geometry.h"
#include "viewer/compose/frame_pass.h"

namespace {

constexpr ZoomFactor kOne{1, 1};

// Source index of each zoomed index from `first` on, -1 outside 0 .. length - 1.
std::vector<int32_t> SourceIndexes(int64_t first, int32_t count, ZoomFactor zoom, int32_t length) {
    std::vector<int32_t> indexes(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        // At 3x, zoomed indexes 0, 1 and 2 all give source 0; at 1/3, indexes 0 and 1 give 0 and
        // 3.
        const int64_t source = (first + i) * zoom.down / zoom.up;
        indexes[i] = source >= 0 && source < length ? static_cast<int32_t>(source) : -1;
    }
    return indexes;
}

// The same for rows, which are stored bottom-up but sampled from the top, so
// that below 1x the top row of the frame is always shown: zoomed row `first`
// + i from the bottom of a frame `frameHeight` rows high.
std::vector<int32_t> SourceRows(int64_t first, int32_t count, ZoomFactor zoom, int32_t length,
                                int32_t frameHeight) {
    // Taken from the frame's height, not from `length`: a mask may have fewer readable rows than
    // the frame, yet must be sampled at the image's rows.
    const int64_t zoomedHeight = ZoomedLength(frameHeight, zoom);
    std::vector<int32_t> rows(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        // Flips to a count from the top, scales, then flips back. For 5 rows at 1/2 the zoomed
        // height is 2: zoomed row 1 gives fromTop 0 and source row 4, the top one; zoomed row 0
        // gives fromTop 2 and source row 2.
        const int64_t fromTop = (zoomedHeight - 1 - (first + i)) * zoom.down / zoom.up;
        const int64_t source = frameHeight - 1 - fromTop;
        rows[i] =
            fromTop >= 0 && source >= 0 && source < length ? static_cast<int32_t>(source) : -1;
    }
    return rows;
}

uint16_t LoadPixel(const uint8_t* row, int32_t x) {
    uint16_t p; // image rows need not be 2-byte aligned
    std::memcpy(&p, row + 2 * int64_t{x}, sizeof p);
    return p;
}

// Same checks as the frame pass makes before it reads a frame.
bool ImageHoldsFrame(const ImageSource& image, const FrameGeometry& g) {
    if (!image.bits || image.width < 0 || image.height < 0 || g.sx < 0)
        return false;
    if (g.sx + g.fw > image.width || g.fh > image.height)
        return false;
    // Bounds the strip's byte size so row offsets fit in a pointer difference; testing for stride
    // 0 first avoids dividing by zero.
    return image.stride >= 2 * int64_t{image.width} &&
           (image.stride == 0 || image.height <= PTRDIFF_MAX / image.stride);
}

// `offset` is where drawing starts on the surface, `extent` how many pixels show, and
// `zoomedFirst` the first zoomed index shown, in storage order.
struct AxisPlacement {
    int32_t offset, extent, scroll;
    int64_t zoomedFirst;
};

// One axis of the placement; `fromFar` counts the scroll from the far end
// (rows are stored bottom-up, the scroll counts from the top).
AxisPlacement PlaceAxis(int64_t zoomed, int32_t surface, int32_t scroll, bool fromFar) {
    // An axis that fits is centred and its scroll is dropped, so a stale offset has no effect
    // after zooming out.
    if (zoomed <= surface)
        return {static_cast<int32_t>((surface - zoomed) >> 1), static_cast<int32_t>(zoomed), 0, 0};
    const int32_t clamped = static_cast<int32_t>(std::clamp<int64_t>(scroll, 0, zoomed - surface));
    // With 100 zoomed rows, a surface of 40 and scroll 10, rows 10 to 49 from the top show; the
    // lowest of them is row 100 - 10 - 40 = 50 from the bottom.
    return {0, surface, clamped, fromFar ? zoomed - clamped - surface : clamped};
}

ComposeOutcome DrawZoomed(const ComposeInput& input, const FrameGeometry& g, ZoomFactor zoom,
                          const ZoomedPlacement& at, const MaskLayout& mask, const TintTable& tint,
                          Surface565& surface) {
    // With no pixels to lay down the backdrop stands alone, and the outcome is still Drawn.
    if (g.fw <= 0 || g.fh <= 0 || !ImageHoldsFrame(input.image, g) || at.width <= 0 ||
        at.height <= 0)
        return ComposeOutcome::Drawn;
    // Moving the start to the frame's first column lets the sampler count from 0; the stride stays
    // the whole strip's, since rows are still that far apart.
    const ImageSource frame{input.image.bits + 2 * g.sx, g.fw, g.fh, input.image.stride};
    thread_local Surface565 pixels; // kept between paints: no allocation per tick
    thread_local std::vector<uint8_t> codes;
    if (!pixels.Create(at.width, at.height))
        return ComposeOutcome::Drawn;
    ZoomPixels565(frame, zoom, at.zoomedX, at.zoomedY, pixels);
    const MaskLayout zoomedMask =
        ZoomMaskCodes(mask, g.fh, zoom, at.zoomedX, at.zoomedY, at.width, at.height, codes);
    const ImageSource zoomed{pixels.bytes.data(), at.width, at.height, pixels.stride};
    FramePass pass;
    // The temporary image already begins at the visible corner, so it is passed as a complete
    // frame with no strip offset.
    if (PlanFramePass(zoomed, FrameGeometry{at.width, at.height, 0}, Placement{at.xOff, at.yOff},
                      surface, zoomedMask, tint, pass))
        DrawFramePass(pass, surface);
    return ComposeOutcome::Drawn;
}

} // namespace

int32_t ZoomPercent(ZoomFactor zoom) {
    return zoom.down > 0 ? 100 * zoom.up / zoom.down : 0;
}

ZoomFactor ZoomIn(ZoomFactor zoom) {
    // Below 1x the divisor shrinks first and `up` grows only from 1x on, so one of the two stays
    // 1.
    if (zoom.down > 1)
        return zoom.down == 2 ? kOne : ZoomFactor{1, zoom.down - 1};
    return {std::min(zoom.up + 1, kMaxZoom), 1};
}

ZoomFactor ZoomOut(ZoomFactor zoom) {
    if (zoom.up > 1)
        return {zoom.up - 1, 1};
    // The outer max holds a divisor beyond kMaxZoom, which FitZoom can return: 1/40 stays 1/40
    // instead of jumping up to 1/16, while 1/15 still steps to 1/16.
    return {1, std::max(zoom.down, std::min(zoom.down + 1, kMaxZoom))};
}

int64_t ZoomedLength(int32_t length, ZoomFactor zoom) {
    if (length <= 0 || zoom.up <= 0 || zoom.down <= 0)
        return 0;
    // Two pixels at 1/3 would round down to 0; the minimum of 1 keeps a tiny frame visible.
    return std::max<int64_t>(int64_t{length} * zoom.up / zoom.down, 1);
}

ZoomFactor FitZoom(int32_t fw, int32_t fh, int32_t width, int32_t height) {
    if (fw <= 0 || fh <= 0)
        return kOne;
    // Tried from the largest down, so the first fit is the answer; 1x is the last one tried.
    for (int32_t up = kMaxZoom; up >= 1; --up)
        if (int64_t{fw} * up <= width && int64_t{fh} * up <= height)
            return {up, 1};
    // length / n <= extent (rounded down) once n > length / (extent + 1).
    const int64_t n = std::max(int64_t{fw} / (std::max(width, 0) + int64_t{1}),
                               int64_t{fh} / (std::max(height, 0) + int64_t{1})) +
                      1;
    // A width of 100 into 30 gives 100 / 31 + 1 = 4, and 100 / 4 = 25 fits where 100 / 3 = 33 does
    // not. The axis needing the larger divisor decides.
    return {1, static_cast<int32_t>(std::max<int64_t>(n, 2))};
}

ZoomedPlacement PlaceZoomedFrame(int32_t fw, int32_t fh, ZoomFactor zoom, int32_t surfaceWidth,
                                 int32_t surfaceHeight, int32_t scrollX, int32_t scrollY) {
    ZoomedPlacement p;
    p.zoomedWidth = ZoomedLength(fw, zoom);
    p.zoomedHeight = ZoomedLength(fh, zoom);
    const AxisPlacement x = PlaceAxis(p.zoomedWidth, surfaceWidth, scrollX, false);
    // The vertical scroll counts from the top while zoomedY counts from the bottom, hence the
    // far-end flag on this axis alone.
    const AxisPlacement y = PlaceAxis(p.zoomedHeight, surfaceHeight, scrollY, true);
    p.xOff = x.offset;
    p.width = x.extent;
    p.scrollX = x.scroll;
    p.zoomedX = x.zoomedFirst;
    p.yOff = y.offset;
    p.height = y.extent;
    p.scrollY = y.scroll;
    p.zoomedY = y.zoomedFirst;
    return p;
}

void ZoomPixels565(const ImageSource& src, ZoomFactor zoom, int64_t x0, int64_t y0,
                   Surface565& dst) {
    if (!dst.IsConsistent() || zoom.up <= 0 || zoom.down <= 0)
        return;
    // Both index tables are built once, which keeps the divisions out of the pixel loop.
    const std::vector<int32_t> columns = SourceIndexes(x0, dst.width, zoom, src.width);
    const std::vector<int32_t> rows = SourceRows(y0, dst.height, zoom, src.height, src.height);
    for (int32_t y = 0; y < dst.height; ++y) {
        uint16_t* out = dst.Row(y);
        // Comparing source rows also catches neighbouring rows outside the source, whose zeros are
        // copied just the same.
        if (y > 0 && rows[y] == rows[y - 1]) { // a repeated row: copy the one just made
            std::memcpy(out, dst.Row(y - 1), size_t(dst.width) * 2);
            continue;
        }
        if (rows[y] < 0 || !src.bits) {
            std::fill(out, out + dst.width, uint16_t{0});
            continue;
        }
        const uint8_t* in = src.bits + int64_t{rows[y]} * src.stride;
        for (int32_t x = 0; x < dst.width; ++x)
            out[x] = columns[x] < 0 ? 0 : LoadPixel(in, columns[x]);
    }
}

// The returned layout points into `bits`, so it is valid only while the caller leaves that vector
// unchanged.
MaskLayout ZoomMaskCodes(const MaskLayout& src, int32_t frameHeight, ZoomFactor zoom, int64_t x0,
                         int64_t y0, int32_t w, int32_t h, std::vector<uint8_t>& bits) {
    if (w <= 0 || h <= 0 || zoom.up <= 0 || zoom.down <= 0) {
        bits.clear();
        return MaskLayout{};
    }
    // Rows are padded to 4 bytes: 8 codes take 4 bytes, 9 codes take 8.
    const int64_t stride = ((4 * int64_t{w} + 31) / 32) * 4;
    // The zero fill is required, because codes are OR-ed in below and skipped rows are never
    // written.
    bits.assign(static_cast<size_t>(stride * h), 0);
    const std::vector<int32_t> columns = SourceIndexes(x0, w, zoom, src.columns);
    const std::vector<int32_t> rows = SourceRows(y0, h, zoom, src.rows, frameHeight);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = bits.data() + y * stride;
        if (y > 0 && rows[y] == rows[y - 1]) {
            std::memcpy(out, out - stride, static_cast<size_t>(stride));
            continue;
        }
        if (rows[y] < 0)
            continue; // zero already
        const uint8_t* in = src.bits + rows[y] * src.stride;
        for (int32_t x = 0; x < w; ++x) {
            // `src.first` is added because the frame's codes may start partway along a mask row.
            const uint8_t code = columns[x] < 0 ? 0 : MaskCodeInRow(in, src.first + columns[x]);
            // Even columns take the high nibble: columns 4 and 5 share byte 2, with 4 in its upper
            // half.
            out[x / 2] |= x % 2 == 0 ? uint8_t(code << 4) : code;
        }
    }
    return MaskLayout{bits.data(), stride, w, h};
}

ComposeOutcome ComposeZoomedFrame(const ComposeInput& input, ZoomFactor zoom, int32_t scrollX,
                                  int32_t scrollY, Surface565& surface) {
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    const FrameGeometry g =
        ComputeFrameGeometry(input.image.width, input.image.height, input.cycles, input.curCycle);
    // Tested before the mask, so a frame that is both too large at 1x and without a mask reports
    // WindowTooSmall.
    if (zoom == kOne && (g.fw > surface.width || g.fh > surface.height))
        return ComposeOutcome::WindowTooSmall;
    const TintTable tint = MakeTintTable(input.colors);
    MaskLayout mask;
    // Nothing has been written to the surface yet, so NoMask leaves the backdrop as the caller
    // painted it.
    if (!input.mask || !LayoutFrameMask(*input.mask, input.cycles, g, mask))
        return ComposeOutcome::NoMask;
    if (zoom == kOne) { // the 1x pass straight from the strip
        const Placement at = PlaceFrame(surface.width, surface.height, g.fw, g.fh);
        FramePass pass;
        if (PlanFramePass(input.image, g, at, surface, mask, tint, pass))
            DrawFramePass(pass, surface);
        return ComposeOutcome::Drawn;
    }
    const ZoomedPlacement at =
        PlaceZoomedFrame(g.fw, g.fh, zoom, surface.width, surface.height, scrollX, scrollY);
    return DrawZoomed(input, g, zoom, at, mask, tint, surface);
}

ComposeOutcome ComposeZoomedView(const ComposeInput& input, ZoomFactor zoom, int32_t scrollX,
                                 int32_t scrollY, Surface565& surface) {
    // Repeated from ComposeZoomedFrame so that the grid is not painted when there is nothing to
    // show.
    if (!NeedsSurface(input) || !surface.IsConsistent())
        return ComposeOutcome::NothingDrawn;
    FillBackgroundAndGrid(surface);
    return ComposeZoomedFrame(input, zoom, scrollX, scrollY, surface);
}
