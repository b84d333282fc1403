// Writing the packed file over the output the user named.
#pragma once

#include <functional>
#include <string>

#include "container/parallel_deflate.h"

// Compresses `sourcePath` at `level` into the output. Where a rename changes
// nothing but the content (see ChooseReplaceMethod), into a new file beside
// it that is renamed over the output only when compression succeeded: on
// failure the new file is removed and an existing output is left as it was.
// Otherwise (a FIFO or a device, a file of another owner or with other hard
// links, or one in a folder the user may not write keeps its identity) into
// a temporary file whose bytes are then copied over the output, held
// exclusively: a second writer waits for the first (up to ten seconds), and
// a failure before the copy leaves the output untouched; a symbolic link or
// a folder is refused. On failure `*systemError` (when given) is the system's
// reason.
bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level,
                        int* systemError = nullptr);

// A stream made elsewhere, written by `write` over the output in the same way.
bool WriteOverOutput(const char* outputPath, const std::function<bool(ByteSink&)>& write,
                     int* systemError = nullptr);

// A new empty file in the output's folder (".tyx-" + hex digits + ".new"),
// with the ordinary permissions of a new file, after a killed run's stale
// ones there are removed. Its name is short whatever the output's, so any
// output name the file system takes can be replaced. Empty string when none
// could be made (the reason in LastSystemError()).
std::string ReserveSibling(const std::string& outputPath);
