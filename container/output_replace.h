// Writing a finished file over an existing one without risking it.
#pragma once

// Compresses `sourcePath` at `level` into a new file beside `outputPath` and
// renames it over the output only when compression succeeded. On failure the
// new file is removed and an existing output is left as it was. An output
// that is not a regular file is not replaced: a FIFO or a device is written
// in place, a symbolic link or a folder is refused.
bool CompressOverOutput(const char* sourcePath, const char* outputPath, int level);
