// Frames spread over one or more sheets with the room engines want around
// them: padding between frames, extruded edges, power-of-two sizes and a
// largest sheet size.
#pragma once

#include <cstdint>
#include <vector>

#include "export/export_result.h"
#include "export/sheet_layout.h"

struct SheetPacking {
    int32_t padding = 0;     // empty pixels between two frames' extruded edges
    int32_t extrude = 0;     // edge pixels repeated around each frame
    bool powerOfTwo = false; // each sheet's width and height a power of two
    int32_t maxSize = 0;     // largest sheet width and height; 0: one sheet of any size
};

// The largest side a sheet may have: maxSize, rounded down to a power of two
// when powerOfTwo; 0 for no limit.
int32_t SheetSideLimit(const SheetPacking& packing);

// Frames in the order given, in rows: Grid starts a row at each view and
// gives a cycle's column the width of its widest frame and a view's rows the
// height of its tallest; Packed fills rows to a roughly square sheet (or the
// largest size). A row that would pass the largest size goes on below, and a
// sheet that would pass it in height starts the next sheet. Each cell is the
// frame itself; the extruded edges lie around it. Fails with
// InvalidArgument as PlanSheet does, for negative padding or extrusion, and
// for a frame that with its edges is larger than the largest size; TooLarge
// for a sheet that does not fit (SheetFits).
ExportResult PlanSheetPages(const std::vector<SheetFrame>& frames, SheetLayout layout,
                            const SheetPacking& packing, std::vector<SheetPlan>& pages);

// The same cells and each sheet's size, fitting or not; false where
// PlanSheetPages fails with InvalidArgument.
bool LaySheetPages(const std::vector<SheetFrame>& frames, SheetLayout layout,
                   const SheetPacking& packing, std::vector<SheetPlan>& pages,
                   std::vector<SheetSize>& sizes);
