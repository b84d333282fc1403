// BMP files read into DIB blocks (the sprite masks).
#pragma once

#include "image/dib.h"
#include "platform/file.h"

// Opens the path (must exist, others may read) and reads it; null on any
// failure. With showWaitCursor the wait cursor shows while reading and the
// arrow afterwards, whatever it was before.
MemHandle LoadBmpFile(const char* path, bool showWaitCursor);

// Reads a BMP from an open file positioned at its start; does not close it.
MemHandle ReadBmp(FileHandle file);
