/*
 * Binds the sheet packing options to fields of `p`, which CLI11 fills while it parses, so `p` must
 * outlive the parse. A number outside its option's range is refused as a parse error.
 */
#include "cli/sheet_options.h"

void AddSheetPackingOptions(CLI::App& ex, SheetPackingOptions& p) {
    ex.add_flag("--trim", p.trim, "sheet: cut each frame to its shown pixels");
    // capture_default_str copies the value the field holds at this moment into the help, so
    // defaults must be set before this call.
    ex.add_option("--padding", p.padding, "sheet: empty pixels between frames")
        ->check(CLI::Range(0, 256))
        ->capture_default_str();
    ex.add_option("--extrude", p.extrude, "sheet: repeat each frame's edge pixels N times")
        ->check(CLI::Range(0, 64))
        ->capture_default_str();
    ex.add_flag("--pot", p.powerOfTwo, "sheet: width and height powers of two");
    ex.add_option("--max-size", p.maxSize,
                  "sheet: largest width and height; more frames go on sheet-1, sheet-2 ...")
        ->check(CLI::Range(1, 65536));
    ex.add_option("--scale", p.scales, "sheet: also write a variant N times larger, named @Nx")
        ->type_name("N")
        ->check(CLI::Range(2, 16));
    ex.add_option("--colors", p.colors, "sheet: an 8-bit palette PNG of at most N colours")
        ->check(CLI::Range(2, 256));
}
