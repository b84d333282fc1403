// The four tyxtool commands, each with its parsed options. Every Run gives an
// exit status (exit_codes.h) and writes results to `out`, reasons to `err`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "container/create_paths.h"

// The values stand where the Create dialog has them: image, typed output,
// mask file, the two boxes, the numbers and the scale index.
int RunPack(const CreateValues& values, std::ostream& out, std::ostream& err);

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
};
int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err);
