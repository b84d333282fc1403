// Artists' files for Python: the art options checked as tyxtool checks
// them, tyx.import_art, and tyx.check of an art source. Refusals are raised
// as TyxFailure kinds with the reader's words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <pybind11/pybind11.h>

#include "container/create_paths.h"
#include "import/art_members.h"

// tyxtool's --quality, --opaque-from, --grid and --max-error, with the same
// ranges (ValueError outside them).
ArtOptions ArtOptionsOf(int32_t quality, int32_t opaqueFrom, const std::optional<std::string>& grid,
                        std::optional<int32_t> maxError);

// tyxtool import SOURCE -o FOLDER: the members written, as a tyx.Imported.
pybind11::object ImportArt(const std::string& source, const std::string& folder, int32_t views,
                           int32_t cycles, const ArtOptions& options);

// tyxtool check --json of an art source, as a tyx.ArtCheck.
pybind11::object CheckArt(const CreateValues& values, const ArtOptions& options);
