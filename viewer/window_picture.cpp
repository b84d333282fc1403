/*
 * Keeps a composed picture in step with the document and paints it. Refresh composes a bottom-up
 * RGB565 surface, lays ghosts into a copy if asked, widens the touched rectangle into a top-down
 * 32-bit image and reports what changed. Draw then copies from that image and adds the overlay, or
 * shows an error text. It relies on the outcome, area and placement stored by the last Refresh.
 */
#include "viewer/window_picture.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "viewer/compose/onion_skin.h"
#include "viewer/frame_picture.h"
#include "viewer/view_sources.h"
#include "viewer/view_style.h"

namespace {

// Qt's own widening of RGB565: each channel's top bits repeated below it.
inline uint32_t Widen565(uint32_t p) {
    const uint32_t r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return 0xFF000000u | (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// A view the container holds whose image the loader could not decode.
bool IsImageDamaged(const CTyxDoc& doc, int32_t view) {
    // The smaller of the two limits bounds the index even if m_nViews exceeds kTyxMaxViews.
    return view >= 0 && view < std::min(doc.m_nViews, kTyxMaxViews) && !doc.m_hImage[view];
}

QRect ToQRect(const PixelRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

} // namespace

void DrawErrorPicture(QPainter& painter, QRect area, const char* text) {
    painter.fillRect(area, Qt::black);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(area.topLeft() + QPoint(0, painter.fontMetrics().ascent()),
                     QString::fromUtf8(text));
}

QImage SurfaceImage(const Surface565& surface) {
    QImage image(surface.width, surface.height, QImage::Format_RGB16);
    // Surface row 0 is the bottom line, so it goes to the last scan line. Copying by row allows
    // the two strides to differ, and a null image, which has no scan lines, skips the loop.
    for (int row = 0; row < surface.height && !image.isNull(); ++row)
        std::memcpy(image.scanLine(surface.height - 1 - row),
                    surface.bytes.data() + size_t(row) * size_t(surface.stride),
                    size_t(surface.width) * 2);
    return image;
}

WindowPicture::OverlayKey WindowPicture::OverlayKeyOf(const ViewOptions& options,
                                                      const PictureOnScreen& where) {
    OverlayKey key;
    key.tile = options.showTileAnchor;
    key.legend = ShowsLegend(options);
    // With no mark on, frame and zoom keep their defaults, so scrolling alone does not make the
    // keys differ and force a full rebuild.
    if (key.tile || key.legend) { // both follow the frame: the legend moves aside from it
        key.frame = where.frame;
        key.zoom = where.zoom;
    }
    return key;
}

bool WindowPicture::Refresh(const CTyxDoc& doc, const ViewOptions& options, QRect area,
                            int32_t view, int32_t cycle, QRegion* changed) {
    const FrameExtent frame = FrameSizeOf(doc, view);
    PictureRequest request;
    request.style = StyleOf(options);
    request.zoom = EffectiveZoom(options, frame.width, frame.height, area.width(), area.height());
    request.scrollX = options.scrollX;
    request.scrollY = options.scrollY;
    request.width = area.width();
    request.height = area.height();
    const SpriteFrame sprite = FrameOf(doc, view, cycle); // mask locked while composed
    request.input = sprite.input();
    PixelRect rect;
    if (!m_kept.Update(request, &rect)) {
        // Clearing the area as well makes the next successful call rebuild the whole image. The
        // changed region is left untouched.
        m_image = QImage();
        m_area = QRect();
        return false;
    }
    const PictureOnScreen where = PictureOnScreenOf(doc, options, area, view, cycle);
    const OverlayKey overlay = OverlayKeyOf(options, where);
    // Has to follow the update of m_kept, whose picture and outcome MakeOnionSkin reads.
    const bool onion = options.onionSkin && MakeOnionSkin(doc, request, view, cycle);
    // The kept picture's rectangle does not account for ghosts. They may reach outside it, and
    // m_wasOnion covers the first picture after they are turned off, when old ghosts still have to
    // be wiped out.
    const bool whole = area != m_area || m_image.size() != area.size() || !(overlay == m_overlay) ||
                       onion || m_wasOnion;
    m_wasOnion = onion;
    if (whole) {
        m_image = QImage(area.size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so all of it must be filled, whatever rectangle the
        // update reported.
        rect = m_image.isNull() ? PixelRect{} : PixelRect{0, 0, area.width(), area.height()};
    }
    CopyToImage(onion ? m_onion : m_kept.Picture(), rect);
    const bool damaged = IsImageDamaged(doc, view);
    // Error text and picture replace each other over the whole area, even when the composed pixels
    // stayed the same.
    if (damaged != m_damaged && !area.isEmpty())
        *changed += area;
    m_damaged = damaged;
    // Stored only now, because the comparisons above need the values of the previous picture.
    m_area = area;
    m_where = where;
    m_overlay = overlay;
    // The rectangle is relative to the picture: for a cell at (200, 100), its corner (10, 20)
    // becomes (210, 120) in the widget.
    if (!rect.IsEmpty())
        *changed += ToQRect(rect).translated(area.topLeft());
    return true;
}

uint32_t Rgb565To32(uint16_t p) {
    return Widen565(p);
}

// Blocks of a fixed length, which the compiler turns into vector code.
void WidenRow(const uint16_t* in, uint32_t* out, int32_t width) {
    constexpr int32_t kBlock = 16;
    int32_t x = 0;
    for (; x + kBlock <= width; x += kBlock)
        for (int32_t i = 0; i < kBlock; ++i)
            out[x + i] = Widen565(in[x + i]);
    // The remainder goes pixel by pixel: of 37 pixels, 32 are done in blocks and 5 here.
    for (; x < width; ++x)
        out[x] = Widen565(in[x]);
}

bool WindowPicture::MakeOnionSkin(const CTyxDoc& doc, const PictureRequest& request, int32_t view,
                                  int32_t cycle) {
    const int32_t cycles = doc.m_nCycles;
    if (cycles < 2 || m_kept.Outcome() != ComposeOutcome::Drawn)
        return false;
    // Ghosts go into m_onion, so the kept picture stays free of them for its next partial update.
    m_onion = m_kept.Picture();
    // Adding cycles before subtracting avoids a negative remainder: cycle 0 of 8 has neighbours 7
    // and 1. With two cycles both neighbours are the same one.
    const int32_t others[2] = {(cycle + cycles - 1) % cycles, (cycle + 1) % cycles};
    const GhostTint tints[2] = {GhostTint::Previous, GhostTint::Next};
    for (int i = 0; i < 2; ++i) {
        PictureRequest ghost = request;
        const SpriteFrame sprite = FrameOf(doc, view, others[i]); // mask locked while composed
        ghost.input = sprite.input();
        PixelRect ignored;
        if (!m_ghosts[i].Update(ghost, &ignored) || m_ghosts[i].Outcome() != ComposeOutcome::Drawn)
            continue;
        LayGhost(m_onion, m_kept.Picture(), m_ghosts[i].Picture(), tints[i]);
    }
    return true;
}

void WindowPicture::CopyToImage(const Surface565& picture, const PixelRect& rect) {
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y)
        WidenRow(picture.Row(picture.height - 1 - y) + rect.x,
                 reinterpret_cast<uint32_t*>(m_image.scanLine(y)) + rect.x, rect.width);
}

void WindowPicture::Draw(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options,
                         QRect clip) const {
    const ComposeOutcome outcome = m_kept.Outcome();
    // Tested before the outcome, so the damage text wins even if composing succeeded.
    if (m_damaged) {
        DrawErrorPicture(painter, m_area, kImageDamagedText);
    } else if (outcome == ComposeOutcome::Drawn) {
        const QRect part = clip & m_area;
        if (part.isEmpty() || m_image.isNull())
            return;
        // The source rectangle is moved back into image coordinates, since the image starts at the
        // area's corner.
        painter.drawImage(part.topLeft(), m_image, part.translated(-m_area.topLeft()));
        DrawViewOverlay(painter, doc, options, m_where);
    } else if (const char* text = OutcomeText(outcome)) {
        DrawErrorPicture(painter, m_area, text);
    }
}
