#include "viewer/view_overlay.h"

#include <QPainter>
#include <algorithm>

#include "viewer/compose/mask_legend.h"
#include "viewer/compose/tile_overlay.h"
#include "viewer/frame_picture.h"

namespace {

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

// The sixteen codes with their colours, names and rules, in the area's top-left corner.
void DrawMaskLegend(QPainter& painter, const PictureOnScreen& where) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height(), swatch = line - 4;
    int width = 0;
    for (int code = 0; code < 16; ++code)
        width = std::max(width, metrics.horizontalAdvance(LegendLine(code)));
    const QRect box(where.area.left(), where.area.top(), width + swatch + 12, 16 * line + 4);
    painter.fillRect(box, QColor(0, 0, 0));
    painter.setPen(QColor(255, 255, 255));
    for (int code = 0; code < 16; ++code) {
        const int top = box.top() + 2 + code * line;
        painter.fillRect(QRect(box.left() + 4, top + 2, swatch, swatch),
                         Color565(MaskCodeLegend(code).falseColor));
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

void DrawViewOverlay(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options,
                     const PictureOnScreen& where) {
    // Both marks are opt-in: the plain picture has nothing over it.
    painter.save();
    painter.setClipRect(where.area);
    if (options.showTileAnchor)
        DrawTileAndAnchor(painter, doc, where);
    if (options.mode == ViewMode::MaskInspector && !options.allViews)
        DrawMaskLegend(painter, where);
    painter.restore();
}
