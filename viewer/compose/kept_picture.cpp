/*
 * Holds a bare backdrop and a composed picture, and redraws as little as a request allows. Update
 * compares the request with the last one: an equal one leaves the picture alone, an equal backdrop
 * key has just the last frame's rectangle copied back, and otherwise both surfaces are made again.
 * The frame is then composed over the restored pixels, and its rectangle stays in m_frame for the
 * next call to erase.
 */
#include "viewer/compose/kept_picture.h"

#include <algorithm>
#include <cstring>

#include "viewer/compose/backdrop.h"
#include "viewer/compose/frame_geometry.h"

namespace {

// Compares the block's address and shape, not its pixels, so pixels rewritten in place count as
// unchanged until Reset is called.
bool SameImage(const ImageSource& a, const ImageSource& b) {
    return a.bits == b.bits && a.width == b.width && a.height == b.height && a.stride == b.stride;
}

bool SameMask(const MaskSource& a, const MaskSource& b) {
    return a.bits == b.bits && a.size == b.size && a.width == b.width && a.height == b.height &&
           a.bitCount == b.bitCount;
}

PixelRect WholeSurface(const PictureRequest& request) {
    return {0, 0, request.width, request.height};
}

} // namespace

PixelRect BoundingRect(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty())
        return b.IsEmpty() ? PixelRect{} : b;
    if (b.IsEmpty())
        return a;
    const int64_t left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    // Edges are summed in 64 bits, since x + width can pass the int32_t range. Spans 10..29 and
    // 25..44 give left 10, right 45, width 35.
    const int64_t right = std::max(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t bottom = std::max(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    return {int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}

PixelRect ZoomedFrameRect(int32_t fw, int32_t fh, ZoomFactor zoom, int32_t scrollX, int32_t scrollY,
                          int32_t width, int32_t height) {
    const ZoomedPlacement at = PlaceZoomedFrame(fw, fh, zoom, width, height, scrollX, scrollY);
    if (at.width <= 0 || at.height <= 0)
        return {};
    // yOff counts from the bottom and PixelRect from the top: height 100, yOff 10 and a frame 30
    // high give y = 60.
    return {at.xOff, height - at.yOff - at.height, at.width, at.height};
}

KeptPicture::BackdropKey KeptPicture::BackdropKeyOf(const PictureRequest& request) {
    const bool solid = request.style.backdrop == BackdropKind::Solid;
    // The colour counts for Solid alone, so changing it under another backdrop does not force a
    // rebuild.
    return {request.width, request.height, request.style.backdrop,
            solid ? request.style.solidColor : 0};
}

bool KeptPicture::SameFrame(const PictureRequest& request) const {
    const ComposeInput &a = request.input, &b = m_last.input;
    // m_last.input.mask still points at the caller's MaskSource, which may have changed or gone,
    // so it is tested for null only and the fields come from the copy in m_lastMask.
    const bool sameMask = a.mask ? b.mask && SameMask(*a.mask, m_lastMask) : !b.mask;
    return a.cycles == b.cycles && a.curCycle == b.curCycle && SameImage(a.image, b.image) &&
           sameMask && std::equal(std::begin(a.colors), std::end(a.colors), b.colors) &&
           request.style.mode == m_last.style.mode && request.zoom == m_last.zoom &&
           request.scrollX == m_last.scrollX && request.scrollY == m_last.scrollY;
}

bool KeptPicture::MakeBackdrop(const PictureRequest& request) {
    if (!m_backdrop.Create(request.width, request.height) ||
        !m_picture.Create(request.width, request.height))
        return false;
    FillBackdrop(request.style, m_backdrop);
    m_backdropKey = BackdropKeyOf(request);
    return true;
}

// The picture holds the backdrop everywhere but in the last frame's rectangle.
void KeptPicture::RestoreBackdrop(const PixelRect& rect) {
    if (rect.IsEmpty())
        return;
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        const int32_t row = m_picture.height - 1 - y;
        std::memcpy(m_picture.Row(row) + rect.x, m_backdrop.Row(row) + rect.x,
                    size_t(rect.width) * 2);
    }
}

bool KeptPicture::Update(const PictureRequest& request, PixelRect* changed) {
    *changed = {};
    const bool sameBackdrop = m_valid && BackdropKeyOf(request) == m_backdropKey;
    if (sameBackdrop && SameFrame(request))
        return true;
    if (sameBackdrop) {
        // Must come before composing: blend and shadow codes read the pixel beneath, and would
        // otherwise work on the old frame.
        RestoreBackdrop(m_frame);
    } else {
        m_valid = false;
        if (!MakeBackdrop(request)) {
            Reset();
            return false;
        }
        m_picture.bytes = m_backdrop.bytes;
    }
    const ComposeOutcome before = m_outcome;
    // Saved before m_frame is overwritten, because the pixels the old frame uncovers have changed
    // too.
    const PixelRect lastFrame = m_frame;
    const ComposeInput& frame = m_styled.Prepare(request.input, request.style.mode);
    m_outcome =
        ComposeZoomedFrame(frame, request.zoom, request.scrollX, request.scrollY, m_picture);
    const FrameGeometry g =
        ComputeFrameGeometry(request.input.image.width, request.input.image.height,
                             request.input.cycles, request.input.curCycle);
    m_frame = m_outcome == ComposeOutcome::Drawn
                  ? ZoomedFrameRect(g.fw, g.fh, request.zoom, request.scrollX, request.scrollY,
                                    request.width, request.height)
                  : PixelRect{};
    m_last = request;
    if (request.input.mask)
        m_lastMask = *request.input.mask;
    const bool whole = !sameBackdrop || m_outcome != before;
    *changed = whole ? WholeSurface(request) : BoundingRect(lastFrame, m_frame);
    m_valid = true;
    return true;
}

void KeptPicture::Reset() {
    m_valid = false;
    m_backdrop = {};
    m_picture = {};
    // m_last and m_backdropKey can stay, as neither is consulted while m_valid is false.
    m_outcome = ComposeOutcome::NothingDrawn;
    m_frame = {};
}
