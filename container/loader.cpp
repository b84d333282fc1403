#include "container/loader.h"

#include <string>

#include "container/buffered_engine.h"
#include "container/format.h"
#include "container/header_io.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"
#include "image/bmp.h"
#include "image/jpeg.h"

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

void WriteOuts(const HeaderOuts& outs, const TyxHeader& h, int32_t views) {
    Put(outs.views, views);
    Put(outs.cycles, h.cycles);
    Put(outs.flags, static_cast<int32_t>(h.flags));
    Put(outs.xOffset, h.xOffset);
    Put(outs.yOffset, h.yOffset);
    Put(outs.tileWidth, h.tileWidth);
    Put(outs.tileHeight, h.tileHeight);
    Put(outs.tileMidX, h.tileMidX);
    Put(outs.tileMidY, h.tileMidY);
}

// Extracts the next member into a temporary file with `ext` and hands its
// path to `decode`; the file is gone afterwards whatever happened.
template <typename Decode>
TyxResult ExtractAndDecode(FileHandle container, const char* ext, Decode decode) {
    char memberPath[kPathLimit];
    if (!MakeTempName(memberPath, ext))
        return E_FAIL;
    TempFileRemover remover(memberPath);
    TyxResult result = ExtractMemberFile(container, memberPath);
    if (result == S_OK)
        decode(memberPath);
    return result;
}

MemHandle DecodeImage(const char* path, int32_t depth) {
    return depth == 16 ? LoadJpegFile565(path) : LoadJpegFile24(path);
}

// Step 7. S_OK also when a view's image cannot be decoded: loading stops there.
TyxResult LoadViews(FileHandle container, const TyxHeader& header, int32_t views, int32_t depth,
                    MemHandle* images, MemHandle* masks) {
    std::string ext = std::string(".") + std::string(header.extension, sizeof header.extension);
    for (int32_t i = 0; i < views; ++i) {
        TyxResult result = ExtractAndDecode(container, ext.c_str(), [&](const char* path) {
            images[i] = DecodeImage(path, depth);
        });
        if (result != S_OK)
            return result;
        if (!images[i])
            return S_OK;
        if (!(header.flags & TYXF_MASK)) {
            masks[i] = nullptr;
            continue;
        }
        result = ExtractAndDecode(container, ".BMP",
                                  [&](const char* path) { masks[i] = LoadBmpFile(path, true); });
        if (result != S_OK)
            return result;
    }
    return S_OK;
}

// Steps 4 to 9, on the inflated container.
TyxResult LoadContainer(const char* containerPath, int32_t depth, int32_t maxViews,
                        MemHandle* images, MemHandle* masks, const HeaderOuts& outs) {
    ScopedFile container(FileOpenRead(containerPath, FileSharing::Exclusive));
    if (!container.valid())
        return LastSystemError();
    TyxHeader header;
    TyxResult result = ReadTyxHeader(container.get(), &header);
    if (result != S_OK)
        return result;
    int32_t views = header.views > maxViews ? maxViews : header.views;
    WriteOuts(outs, header, views);
    return LoadViews(container.get(), header, views, depth, images, masks);
}

} // namespace

TyxResult UnpackTyx(const char* path, int32_t depth, int32_t maxViews, MemHandle* images,
                    MemHandle* masks, int32_t* views, int32_t* cycles, int32_t* flags,
                    int32_t* xOffset, int32_t* yOffset, int32_t* tileWidth, int32_t* tileHeight,
                    int32_t* tileMidX, int32_t* tileMidY) {
    if (!path || !images || !masks)
        return E_INVALIDARG;
    char containerPath[kPathLimit];
    if (!MakeTempName(containerPath, nullptr))
        return E_FAIL;
    TempFileRemover remover(containerPath);
    BufferedFileEngine engine;
    if (!engine.DecompressFile(path, containerPath))
        return E_FAIL;
    HeaderOuts outs{views,     cycles,     flags,    xOffset, yOffset,
                    tileWidth, tileHeight, tileMidX, tileMidY};
    return LoadContainer(containerPath, depth, maxViews, images, masks, outs);
}
