#include "container/packer.h"

#include <cstring>
#include <vector>

#include "container/format.h"
#include "container/header_io.h"
#include "container/member_names.h"
#include "container/output_replace.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"

namespace {

TyxHeader MakeHeader(const char* extension, uint32_t flags, int32_t cycles, int32_t views,
                     int32_t xOffset, int32_t yOffset, int32_t tileWidth, int32_t tileHeight,
                     int32_t tileMidX, int32_t tileMidY) {
    TyxHeader header;
    header.flags = flags;
    header.cycles = cycles;
    header.views = views;
    header.xOffset = xOffset;
    header.yOffset = yOffset;
    header.tileWidth = tileWidth;
    header.tileHeight = tileHeight;
    header.tileMidX = tileMidX;
    header.tileMidY = tileMidY;
    // A shorter extension is padded with zero bytes rather than read past.
    size_t length = strnlen(extension, sizeof header.extension);
    std::memset(header.extension, 0, sizeof header.extension);
    std::memcpy(header.extension, extension, length);
    return header;
}

// Steps 3 to 6: the uncompressed container into the temporary file.
TyxResult WriteContainer(const char* tempPath, const TyxHeader& header,
                         const std::vector<MemberName>& members) {
    ScopedFile container(FileCreateWrite(tempPath, FileSharing::Exclusive));
    if (!container.valid())
        return LastSystemError();
    if (!WriteTyxHeader(container.get(), header))
        return E_ACCESSDENIED;
    for (const MemberName& member : members) {
        TyxResult result = AppendMemberFile(container.get(), member.path.c_str());
        if (result != S_OK)
            return result;
    }
    return S_OK;
}

} // namespace

TyxResult PackTyx(const char* outputPath, const char* basePath, const char* extension,
                  uint32_t flags, int32_t cycles, int32_t views, int32_t xOffset, int32_t yOffset,
                  int32_t tileWidth, int32_t tileHeight, int32_t tileMidX, int32_t tileMidY,
                  const char* maskPath) {
    if (!outputPath || !basePath || !extension)
        return E_INVALIDARG;
    if (views == 0)
        views = 1;
    if (views < 0 || views > kTyxMaxViews)
        return E_INVALIDARG;
    if (cycles <= 0)
        cycles = 1;
    // Every name is composed before anything is created, so a name too long
    // for the path limit is refused with nothing on disk.
    std::vector<MemberName> members;
    TyxResult result = ComposeMemberNames(basePath, extension, flags, views, maskPath, &members);
    if (result != S_OK)
        return result;

    char tempPath[kPathLimit];
    if (!MakeTempName(tempPath, nullptr))
        return E_FAIL;
    TempFileRemover remover(tempPath);
    TyxHeader header = MakeHeader(extension, flags, cycles, views, xOffset, yOffset, tileWidth,
                                  tileHeight, tileMidX, tileMidY);
    result = WriteContainer(tempPath, header, members);
    if (result != S_OK)
        return result;
    return CompressOverOutput(tempPath, outputPath, kPackLevel) ? S_OK : E_FAIL;
}
