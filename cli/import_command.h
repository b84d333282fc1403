// tyxtool import: art files into member files in a folder, for teams that
// keep members in version control.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/messages.h"

struct ImportOptions {
    std::vector<std::string> sources;
    std::string folder;
    int32_t views = 1;
    int32_t cycles = 1;
    ArtOptions art;
    bool quiet = false;
};

void AddImportCommand(CLI::App& app, ImportOptions& options);

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err);
