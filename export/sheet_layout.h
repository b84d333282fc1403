// Where each frame goes in a sprite sheet, and the sheet made from them.
#pragma once

#include <cstdint>
#include <vector>

#include "export/export_result.h"
#include "export/rgba_frame.h"

enum class SheetLayout {
    Grid,   // one row per view, one column per cycle
    Packed, // rows of frames filled left to right to a roughly square sheet
};

struct SheetFrame {
    int32_t view = 0, cycle = 0;
    int32_t width = 0, height = 0;
};

struct SheetCell {
    int32_t view = 0, cycle = 0;
    int32_t x = 0, y = 0, w = 0, h = 0; // from the sheet's top-left corner
};

struct SheetPlan {
    int32_t width = 0, height = 0;
    std::vector<SheetCell> cells; // in the order of the frames given
};

// A sheet's size whether or not it can be made.
struct SheetSize {
    int64_t width = 0;
    int64_t height = 0;
};

// True when a picture of this size can be held and written: each side and
// its RGBA bytes within kMaxFrameBytes.
bool SheetFits(SheetSize size);

// The size PlanSheet lays these frames out to; 0 x 0 when they make no sheet.
SheetSize MeasureSheet(const std::vector<SheetFrame>& frames, SheetLayout layout);

// Grid: a view's row is as high as its tallest frame and a cycle's column as
// wide as its widest, so frames of differing views still line up. Packed:
// frames in the order given, a new row when the next would pass the width
// max(widest frame, square root of the total area). Fails with
// InvalidArgument for no frames, an empty frame, a negative view or cycle,
// or two frames of one view and cycle; TooLarge for a sheet that does not
// fit (SheetFits).
ExportResult PlanSheet(const std::vector<SheetFrame>& frames, SheetLayout layout, SheetPlan& plan);

// The sheet: frames[i] copied into plan.cells[i], transparent elsewhere.
// Each frame must have its cell's size.
ExportResult ComposeSheet(const SheetPlan& plan, const std::vector<RgbaFrame>& frames,
                          RgbaFrame& sheet);
