/*
 * Binds the four art options to the caller's ArtOptions and has CLI11 refuse bad values during
 * parsing, before a command runs.
 */
#include "cli/art_options.h"

void AddArtOptions(CLI::App& app, ArtOptions& options) {
    app.add_option("--quality", options.quality, "art sources: JPEG quality of the strips")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    app.add_option("--opaque-from", options.opaqueFrom,
                   "art sources: alpha from which a pixel is copied (below: blend or shadow)")
        ->check(CLI::Range(1, 255))
        ->capture_default_str();
    app.add_option("--grid", options.grid, "art sources: one sheet of COLS cycles x ROWS views")
        ->type_name("COLSxROWS")
        ->check(CLI::Validator(
            [](std::string& t) {
                // Scratch targets: the validator only asks whether the text parses. CLI11 takes an
                // empty string as acceptance and other text as the error to show.
                int32_t c = 0;
                int32_t r = 0;
                return ParseGrid(t, &c, &r) ? std::string()
                                            : "expected COLSxROWS (ROWS 1 to 8), got '" + t + "'";
            },
            ""));
    app.add_option("--max-error", options.maxError,
                   "art sources: fail when a view's largest JPEG error is over N (8-bit steps)")
        ->check(CLI::Range(0, 255));
}
