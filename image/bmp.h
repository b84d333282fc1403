// BMP files read into DIB blocks (the sprite masks).
#pragma once

#include "image/dib.h"
#include "platform/allocation_budget.h"
#include "platform/file.h"

// Opens the path (must exist, others may read) and reads it; null on any
// failure. With showWaitCursor the wait cursor shows while reading and the
// arrow afterwards, whatever it was before.
MemHandle LoadBmpFile(const char* path, bool showWaitCursor);

// Reads a BMP from an open file positioned at its start; does not close it.
MemHandle ReadBmp(FileHandle file);

// A sprite's mask: only a 4-bit BMP is read, any other is refused from its
// header before its rows are allocated, and the block is taken from `budget`
// (null, with the refusal noted there, when it does not fit).
MemHandle LoadMaskBmpFile(const char* path, AllocationBudget& budget);
