/*
 * Works out where a zoomed frame lands in a target rectangle, so that marks drawn at screen pixels
 * can follow it. The overlay drawing itself leaves the painter untouched.
 */
#include "viewer/view_overlay.h"

#include <QPainter>

#include "viewer/frame_picture.h"

PictureOnScreen PictureOnScreenOf(const CTyxDoc& doc, const ViewOptions& options, QRect area,
                                  int32_t view, int32_t cycle) {
    const FrameSize frame = FrameSizeOf(doc, view);
    const ZoomFactor zoom =
        EffectiveZoom(options, frame.width, frame.height, area.width(), area.height());
    const ZoomedPlacement at = PlaceZoomedFrame(frame.width, frame.height, zoom, area.width(),
                                                area.height(), options.scrollX, options.scrollY);
    // The whole zoomed frame, top-left first, in the area's coordinates.
    const int64_t left = int64_t{at.xOff} - at.zoomedX;
    // The placement counts its vertical offset and scroll from the bottom edge, so both are
    // subtracted from the area's height. With height 100, yOff 20, visible height 60 and scrollY
    // 0, top is 20.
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

void DrawViewOverlay(QPainter&, const CTyxDoc&, const ViewOptions&, const PictureOnScreen&) {
    // Nothing is drawn over the plain picture.
}
