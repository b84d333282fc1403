// What is drawn over the finished picture at screen pixels (after the zoom):
// marks that must stay one pixel thin at any zoom.
#pragma once

#include <QRect>

#include "viewer/compose/zoom.h"
#include "viewer/tyx_doc.h"
#include "viewer/view_options.h"

class QPainter;

// Where a frame's picture landed: `area` is the target rectangle the picture
// was made for (the window, or one cell), `frame` the whole zoomed frame in
// the same coordinates (it may reach outside `area` when scrolled).
struct PictureOnScreen {
    QRect area;
    QRect frame;
    ZoomFactor zoom;
    int32_t view = 0, cycle = 0;
};

// Where the frame of (view, cycle) lands in `area` at `options`.
PictureOnScreen PictureOnScreenOf(const CTyxDoc& doc, const ViewOptions& options, QRect area,
                                  int32_t view, int32_t cycle);

// Draws the overlay the options ask for (none by default).
// The mask inspector's legend is drawn: a single view with the legend on.
bool ShowsLegend(const ViewOptions& options);

void DrawViewOverlay(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options,
                     const PictureOnScreen& where);
