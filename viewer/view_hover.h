// The status bar's readout for the pixel under the pointer.
#pragma once

#include <QPoint>
#include <QRect>
#include <string>

#include "viewer/tyx_doc.h"
#include "viewer/view_options.h"

// The readout (pixel readout text) for `point` in a window showing `doc`'s
// current view and cycle at `options` in `area`; empty when the point is not
// on the frame, and in the all-views mode.
std::string HoverReadout(const CTyxDoc& doc, const ViewOptions& options, QRect area, QPoint point);
