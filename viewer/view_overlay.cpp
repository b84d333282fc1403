/*
 * Works out where a zoomed frame lands in its target area and paints the tile marks and the mask
 * legend over it at screen scale. PictureOnScreenOf supplies the geometry that DrawViewOverlay
 * needs: the marks are placed from its frame rectangle, while the legend uses the same rectangle
 * to keep clear of the sprite.
 */
#include "viewer/view_overlay.h"

#include <QPainter>
#include <algorithm>

#include "viewer/compose/mask_legend.h"
#include "viewer/compose/tile_overlay.h"
#include "viewer/frame_picture.h"

namespace {

// Each channel's top bits are repeated in its low bits so that full intensity stays full: red 31
// gives 248 | 7 = 255, while the shift alone would stop at 248.
QColor Color565(uint16_t p) {
    const int r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return QColor(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

void DrawTileAndAnchor(QPainter& painter, const CTyxDoc& doc, const PictureOnScreen& where) {
    const SpritePlacement& h = doc.m_header;
    const TilePlacement placement{h.xOffset,    h.yOffset,  h.tileWidth,
                                  h.tileHeight, h.tileMidX, h.tileMidY};
    const TileOverlay overlay =
        PlaceTileOverlay(placement, where.frame.left(), where.frame.top(), where.zoom);
    for (const OverlayStroke& s : OverlayStrokes(overlay)) {
        // Stroke coordinates are 64-bit. Limiting both position and size to half of INT32_MAX
        // keeps their sum, the rectangle's far edge, within int.
        const QRect r(int(std::clamp<int64_t>(s.x, -1, INT32_MAX / 2)),
                      int(std::clamp<int64_t>(s.y, -1, INT32_MAX / 2)),
                      int(std::min<int64_t>(s.width, INT32_MAX / 2)),
                      int(std::min<int64_t>(s.height, INT32_MAX / 2)));
        painter.fillRect(r & where.area, Color565(s.color));
    }
}

// "7 tint 0: colour 0 by the green".
QString LegendLine(int code) {
    const MaskCodeEntry& entry = MaskCodeLegend(uint8_t(code));
    return QString("%1 %2: %3").arg(code).arg(entry.name, entry.rule);
}

// The first corner of the area where a box of `size` leaves the frame
// uncovered; the top-left one when none does.
QRect LegendPlace(QSize size, const PictureOnScreen& where) {
    const QRect area = where.area;
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 199 a box 50 wide
    // starts at 199 - 50 + 1 = 150.
    const QPoint corners[] = {
        area.topLeft(), QPoint(area.right() - size.width() + 1, area.top()),
        QPoint(area.left(), area.bottom() - size.height() + 1),
        QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1)};
    for (QPoint corner : corners) {
        const QRect box(corner, size);
        // A box larger than the area fails at every corner and ends in the fallback, where it may
        // cover the frame.
        if (area.contains(box) && !box.intersects(where.frame))
            return box;
    }
    return QRect(area.topLeft(), size);
}

// The sixteen codes with their colours, names and rules, in a corner of the
// area beside the sprite where there is room. Each swatch has a grey edge, so
// black (code 0) shows on the black box.
void DrawMaskLegend(QPainter& painter, const PictureOnScreen& where) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height(), swatch = line - 4;
    int width = 0;
    for (int code = 0; code < 16; ++code)
        width = std::max(width, metrics.horizontalAdvance(LegendLine(code)));
    // The 12 is 4 pixels before the swatch, 4 between swatch and text and 4 after the text; the +
    // 4 in the height is a margin of 2 above and below.
    const QRect box = LegendPlace(QSize(width + swatch + 12, 16 * line + 4), where);
    painter.fillRect(box, QColor(0, 0, 0));
    for (int code = 0; code < 16; ++code) {
        const int top = box.top() + 2 + code * line;
        const QRect swatchRect(box.left() + 4, top + 2, swatch, swatch);
        painter.fillRect(swatchRect, QColor(128, 128, 128));
        painter.fillRect(swatchRect.adjusted(1, 1, -1, -1),
                         Color565(MaskCodeLegend(code).falseColor));
        painter.setPen(QColor(255, 255, 255));
        // drawText takes the baseline at this point, so the ascent is added to the line's top.
        painter.drawText(QPoint(box.left() + swatch + 8, top + metrics.ascent()), LegendLine(code));
    }
}

} // namespace

PictureOnScreen PictureOnScreenOf(const CTyxDoc& doc, const ViewOptions& options, QRect area,
                                  int32_t view, int32_t cycle) {
    const FrameExtent frame = FrameSizeOf(doc, view);
    const ZoomFactor zoom =
        EffectiveZoom(options, frame.width, frame.height, area.width(), area.height());
    const ZoomedPlacement at = PlaceZoomedFrame(frame.width, frame.height, zoom, area.width(),
                                                area.height(), options.scrollX, options.scrollY);
    // The whole zoomed frame, top-left first, in the area's coordinates.
    const int64_t left = int64_t{at.xOff} - at.zoomedX;
    // yOff counts from the bottom of the area, while widget coordinates count from the top. With
    // an area 100 high, yOff 0, height 100 and scrollY 50 the top is -50: the frame begins above
    // the area.
    const int64_t top = int64_t{area.height()} - at.yOff - at.height - at.scrollY;
    PictureOnScreen where;
    where.area = area;
    where.frame = QRect(area.left() + int(left), area.top() + int(top), int(at.zoomedWidth),
                        int(at.zoomedHeight));
    where.zoom = zoom;
    where.view = view;
    where.cycle = cycle;
    return where;
}

// WindowPicture asks this too when it decides whether the overlay changed, so drawing and
// repainting follow one condition.
bool ShowsLegend(const ViewOptions& options) {
    return options.mode == ViewMode::MaskInspector && !options.allViews && options.showLegend;
}

void DrawViewOverlay(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options,
                     const PictureOnScreen& where) {
    // Both marks are opt-in: the plain picture has nothing over it.
    painter.save();
    // Parts of the marks that reach outside the area must not paint over neighbouring cells. The
    // restore below also brings back the caller's clip and pen.
    painter.setClipRect(where.area);
    if (options.showTileAnchor)
        DrawTileAndAnchor(painter, doc, where);
    // Drawn last, so the legend lies over the tile marks where they meet.
    if (ShowsLegend(options))
        DrawMaskLegend(painter, where);
    painter.restore();
}
