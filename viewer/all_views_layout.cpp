/*
 * Tries each column count from 1 to count, keeps the one leaving a frame the largest scale, then
 * lays the cells out row by row. Eight 100 x 100 frames without labels in 800 x 400 get scale 1.33
 * in 3 columns, 2 in 4 and 1 in 8, so 4 wins.
 */
#include "viewer/all_views_layout.h"

#include <algorithm>

namespace {

// How large the frame can be drawn in a cell, as a scale.
double Room(QSize cell, int frameWidth, int frameHeight, int labelHeight) {
    const double w = cell.width(), h = cell.height() - labelHeight;
    return h <= 0 ? 0 : std::min(w / std::max(frameWidth, 1), h / std::max(frameHeight, 1));
}

} // namespace

std::vector<QRect> LayoutCells(QRect area, int count, int frameWidth, int frameHeight,
                               int labelHeight) {
    std::vector<QRect> cells;
    if (count <= 0 || area.isEmpty())
        return cells;
    int bestColumns = 1, bestEmpty = 0;
    // Below any real scale, so one column is accepted even when labels leave no room.
    double bestRoom = -1;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns, empty = rows * columns - count;
        const QSize cell(area.width() / columns, area.height() / rows);
        const double room = Room(cell, frameWidth, frameHeight, labelHeight);
        // Equal room: fewer empty cells, then the wider grid.
        if (room > bestRoom + 1e-9 || (room > bestRoom - 1e-9 && empty <= bestEmpty)) {
            bestRoom = room;
            bestColumns = columns;
            bestEmpty = empty;
        }
    }
    const int rows = (count + bestColumns - 1) / bestColumns;
    // Rounded down: 803 pixels over 4 columns give cells of 200 and leave 3 unused at the right.
    const int w = area.width() / bestColumns, h = area.height() / rows;
    for (int i = 0; i < count; ++i)
        cells.emplace_back(area.left() + (i % bestColumns) * w, area.top() + (i / bestColumns) * h,
                           w, h);
    return cells;
}
