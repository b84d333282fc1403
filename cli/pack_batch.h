// A batch pack as a build step: a depfile per sprite, sprites whose depfile
// shows them current kept as they are, one depfile for the whole batch, and
// a JSON report of every sprite.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/pack_one.h"

// --depfile-dir, --skip-unchanged and --report.
void AddBatchPackOptions(CLI::App& pack, PackOptions& options);

// The depfile each sprite writes, "" for none: its list entry's, else
// DIR/<output's file name>.d. False, with the names, when two sprites would
// write one depfile or a depfile is one of the outputs; false too for
// --skip-unchanged without any depfile, or --depfile-target without --depfile.
bool PlanDepfiles(const PackOptions& options, std::vector<std::string>* depfiles,
                  std::ostream& err);

// Sprite `index` of the batch: kept when it is current (with
// --skip-unchanged), else packed and its depfile written.
PackOutcome PackBatchSprite(const PackOptions& options, size_t index, const std::string& depfile);

// The output is no older than the list and than every file its depfile
// names, and that depfile is of this output alone; `reads` gets its inputs.
bool SpriteIsCurrent(const std::string& output, const std::string& depfile,
                     const std::string& listFile, std::vector<std::string>* reads);
