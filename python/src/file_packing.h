// tyx.pack_files and tyx.check: a sprite's files (member files, or art as
// tyxtool pack takes it) with tyxtool pack's options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <pybind11/pybind11.h>

#include "cli/commands.h"
#include "container/sprite_geometry.h"
#include "import/art_members.h"

struct PackFileOptions {
    std::optional<std::string> output;
    int32_t cycles = 1;
    int32_t views = 1;
    bool mask = true;
    std::optional<std::string> maskFile;
    std::string scale = "outdoors";
    SpritePlacement placement;
    ArtOptions art; // when the image is an art file
};

// "warn", "refuse" or "off"; True and False as "refuse" and "off".
PackCheck PackCheckOf(const pybind11::handle& check);

// Packs as tyxtool pack IMAGE does; each problem of a "warn" check becomes a
// tyx.CheckWarning. Returns the container's path, or throws PackFailed.
std::string PackFiles(const std::string& image, const PackFileOptions& options, PackCheck check);

// What tyxtool check --json reports for `path`: a list of tyx.Problem for a
// container or member files, a tyx.ArtCheck for an art source.
pybind11::object Check(const std::string& path, const PackFileOptions& options);
