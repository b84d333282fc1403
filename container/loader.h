// Unpacks a TYX container into per-view DIB blocks and its header values: the
// fourteen-argument form over LoadSprite (container/sprite.h).
#pragma once

#include <cstdint>

#include "container/result.h"
#include "platform/file.h"
#include "platform/memory_block.h"

// depth 16 gives RGB565 image blocks, anything else 24-bit ones. At most
// `maxViews` views are loaded, and never more than eight. Out pointers 6 to
// 14 may be null. Blocks stored in the arrays belong to the caller, also when
// the result is a failure.
TyxResult UnpackTyx(const char* path, int32_t depth, int32_t maxViews, MemHandle* images,
                    MemHandle* masks, int32_t* views, int32_t* cycles, int32_t* flags,
                    int32_t* xOffset, int32_t* yOffset, int32_t* tileWidth, int32_t* tileHeight,
                    int32_t* tileMidX, int32_t* tileMidY);

// Copies the member record at the container's position into a new file at
// `path`, leaving the container right after the record. The file is left in
// place on every path; the caller deletes it.
TyxResult ExtractMemberFile(FileHandle container, const char* path);
