// The tyxtool commands, each with its parsed options. Every Run gives an
// exit status (exit_codes.h) and writes results to `out`, reasons to `err`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "container/create_paths.h"
#include "export/frame_render.h"
#include "export/sheet_layout.h"

// Each sprite's values stand where the Create dialog has them: image, typed
// output, mask file, the two boxes, the numbers and the scale index.
// What pack does with the checks of each sprite's source art.
enum class PackCheck {
    Warn,   // each problem a warning; the sprite is packed all the same
    Refuse, // a problem stops the sprite: nothing written
    Off,    // not checked
};

struct PackOptions {
    std::vector<CreateValues> sprites;
    unsigned threads = 0; // 0: one per core
    bool quiet = false;
    PackCheck check = PackCheck::Warn;
    std::string depfile;                     // all outputs depend on all members read
    std::vector<std::string> depfileTargets; // named in it before the outputs
    std::vector<std::string> depfiles;       // per sprite, from its list entry; empty: none
    std::string depfileDir;                  // else DIR/<output's name>.d per sprite
    bool skipUnchanged = false;              // a sprite whose depfile shows it current is kept
    std::string listFile;                    // the --from list, itself a dependency of each sprite
    std::string report;                      // a JSON record per sprite
    ArtOptions art;                          // sprites packed from art files
};
int RunPack(const PackOptions& options, std::ostream& out, std::ostream& err);

struct CheckOptions {
    CreateValues values; // values.baseFileName: the image, or a .tyx container
    bool json = false;
    ArtOptions art; // when the image is an art file
};
int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

struct InfoOptions {
    std::string file;
    bool json = false;
};
int RunInfo(const InfoOptions& options, std::ostream& out, std::ostream& err);

struct ExtractOptions {
    std::string file;
    std::string folder;
};
int RunExtract(const ExtractOptions& options, std::ostream& out, std::ostream& err);

struct SurfaceSize {
    int32_t width;
    int32_t height;
};

struct RenderOptions {
    std::string file;
    std::string output; // ends in .bmp or .png
    int32_t view = 0;
    int32_t cycle = 0;
    uint32_t colors[8] = {};         // COLORREF, black by default
    std::optional<SurfaceSize> size; // none: the frame's own size
    int32_t zoom = 1;
    bool imageOnly = false; // every pixel copied, mask or none (View > Image Only)
};
int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err);

struct SheetPackingOptions {
    bool trim = false;
    int32_t padding = 0, extrude = 0;
    bool powerOfTwo = false;
    int32_t maxSize = 0;         // 0: one sheet of any size
    std::vector<int32_t> scales; // further sheets at zoom x scale, named "@<scale>x"
    int32_t colors = 0;          // 2 to 256: an 8-bit palette PNG; 0: full colour
};

struct ExportOptions {
    std::string file;
    std::string gif, webp, sheet, json, depfile; // empty: not written
    std::string html;                            // empty: not written
    int32_t view = 0;
    bool allViews = false;
    bool skipDamaged = false; // draw the views that decode, list the rest
    int32_t fps = 10;
    uint32_t colors[8] = {};
    Background background;
    int32_t zoom = 1;
    SheetLayout layout = SheetLayout::Grid;
    std::string apng;            // empty: not written
    SheetPackingOptions packing; // the sheet's trim, room, sizes, variants and palette
};
int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err);
