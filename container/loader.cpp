/*
 * Thin entry points that turn container work into a TyxResult. UnpackTyx gathers its arguments
 * into LoadOptions, has LoadSprite fill a LoadedSprite, then passes header values and blocks on to
 * the caller before the status is translated. ExtractMemberFile goes straight through to
 * ExtractRecord.
 */
#include "container/loader.h"

#include "container/record_reader.h"
#include "container/sprite.h"

namespace {

struct HeaderOuts {
    int32_t* views;
    int32_t* cycles;
    int32_t* flags;
    int32_t* xOffset;
    int32_t* yOffset;
    int32_t* tileWidth;
    int32_t* tileHeight;
    int32_t* tileMidX;
    int32_t* tileMidY;
};

void Put(int32_t* out, int32_t value) {
    if (out)
        *out = value;
}

void WriteOuts(const HeaderOuts& outs, const LoadedSprite& sprite) {
    const TyxHeader& h = sprite.header;
    // The view count comes from the sprite itself; the other eight values come from its header.
    Put(outs.views, sprite.views);
    Put(outs.cycles, h.cycles);
    Put(outs.flags, static_cast<int32_t>(h.flags));
    Put(outs.xOffset, h.xOffset);
    Put(outs.yOffset, h.yOffset);
    Put(outs.tileWidth, h.tileWidth);
    Put(outs.tileHeight, h.tileHeight);
    Put(outs.tileMidX, h.tileMidX);
    Put(outs.tileMidY, h.tileMidY);
}

} // namespace

TyxResult UnpackTyx(const char* path, int32_t depth, int32_t maxViews, MemHandle* images,
                    MemHandle* masks, int32_t* views, int32_t* cycles, int32_t* flags,
                    int32_t* xOffset, int32_t* yOffset, int32_t* tileWidth, int32_t* tileHeight,
                    int32_t* tileMidX, int32_t* tileMidY) {
    if (!path || !images || !masks)
        return E_INVALIDARG;
    LoadOptions options;
    options.depth = depth;
    options.maxViews = maxViews;
    LoadedSprite sprite;
    const ContainerStatus status = LoadSprite(path, options, &sprite);
    // Tests headerRead, not the status: a load that fails after the header still reports its
    // values, and without a header the caller's variables stay untouched.
    if (sprite.headerRead)
        WriteOuts(HeaderOuts{views, cycles, flags, xOffset, yOffset, tileWidth, tileHeight,
                             tileMidX, tileMidY},
                  sprite);
    // Runs whatever the status, since blocks of a failed load also pass to the caller.
    HandOverBlocks(sprite, images, masks);
    return ResultCode(status);
}

TyxResult ExtractMemberFile(FileHandle container, const char* path) {
    return ResultCode(ExtractRecord(container, path));
}
