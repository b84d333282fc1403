// The grid of the all-views mode: every view in view order, row by row, in
// the column count that gives the frames the most room.
#pragma once

#include <QRect>
#include <vector>

// `count` equal cells filling `area`; each cell's picture is `labelHeight`
// lower than the cell. The column count is the one at which a frame of
// frameWidth x frameHeight could be drawn largest; on a tie the one with
// fewer empty cells, then the wider one (eight frames in a wide window: 4 x 2).
std::vector<QRect> LayoutCells(QRect area, int count, int frameWidth, int frameHeight,
                               int labelHeight);
