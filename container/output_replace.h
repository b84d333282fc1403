// Writing the packed file over the output the user named.
#pragma once

#include <functional>

#include "container/parallel_deflate.h"

// Compresses `sourcePath` at `level` into the output. Where a rename changes
// nothing but the content (see ChooseReplaceMethod), into a new file beside
// it that is renamed over the output only when compression succeeded: on
// failure the new file is removed and an existing output is left as it was.
// Otherwise into the output itself: a FIFO or a device, a file of another
// owner or with other hard links, or one in a folder the user may not write,
// keeps its identity; a symbolic link or a folder is refused.
// On failure `*systemError` (when given) is the system's reason.
bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level,
                        int* systemError = nullptr);

// A stream made elsewhere, written by `write` over the output in the same way.
bool WriteOverOutput(const char* outputPath, const std::function<bool(ByteSink&)>& write,
                     int* systemError = nullptr);
