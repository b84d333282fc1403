#include "container/packer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "container/format.h"
#include "container/header_io.h"
#include "container/member_names.h"
#include "container/output_replace.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"

namespace {

TyxHeader MakeHeader(const SpriteGeometry& geometry, const std::string& extension) {
    TyxHeader header;
    static_cast<SpriteGeometry&>(header) = geometry;
    // A shorter extension is padded with zero bytes rather than read past.
    std::memset(header.extension, 0, sizeof header.extension);
    std::memcpy(header.extension, extension.data(),
                std::min(extension.size(), sizeof header.extension));
    return header;
}

// The uncompressed container into the temporary file: the header, then each
// member record in order.
TyxResult WriteContainer(const char* tempPath, const TyxHeader& header,
                         const std::vector<MemberName>& members, const PackRequest& request) {
    ScopedFile container(FileCreateWrite(tempPath, FileSharing::Exclusive));
    if (!container.valid())
        return LastSystemError();
    if (!WriteTyxHeader(container.get(), header))
        return E_ACCESSDENIED;
    for (const MemberName& member : members) {
        const std::string path = ResolvePathIgnoringCase(member.path.c_str());
        TyxResult result = AppendMemberFile(container.get(), path.c_str());
        if (result != S_OK)
            return result;
        if (request.memberRead)
            request.memberRead(path);
    }
    return S_OK;
}

} // namespace

TyxResult PackSprite(const PackRequest& request) {
    SpriteGeometry geometry = request;
    TyxResult result = CorrectGeometry(&geometry);
    if (result != S_OK)
        return result;
    // Every name is composed before anything is created, so a name too long
    // for the path limit is refused with nothing on disk.
    std::vector<MemberName> members;
    const char* mask = request.maskPath ? request.maskPath->c_str() : nullptr;
    result = ComposeMemberNames(request.basePath.c_str(), request.extension.c_str(), geometry.flags,
                                geometry.views, mask, &members);
    if (result != S_OK)
        return result;

    char tempPath[kPathLimit];
    if (!MakeTempName(tempPath, nullptr))
        return E_FAIL;
    TempFileRemover remover(tempPath);
    result = WriteContainer(tempPath, MakeHeader(geometry, request.extension), members, request);
    if (result != S_OK)
        return result;
    return CompressOverOutput(tempPath, request.outputPath.c_str(), kPackLevel) ? S_OK : E_FAIL;
}

TyxResult PackTyx(const char* outputPath, const char* basePath, const char* extension,
                  uint32_t flags, int32_t cycles, int32_t views, int32_t xOffset, int32_t yOffset,
                  int32_t tileWidth, int32_t tileHeight, int32_t tileMidX, int32_t tileMidY,
                  const char* maskPath) {
    if (!outputPath || !basePath || !extension)
        return E_INVALIDARG;
    PackRequest request;
    request.outputPath = outputPath;
    request.basePath = basePath;
    request.extension = extension;
    request.flags = flags;
    request.cycles = cycles;
    request.views = views;
    request.xOffset = xOffset;
    request.yOffset = yOffset;
    request.tileWidth = tileWidth;
    request.tileHeight = tileHeight;
    request.tileMidX = tileMidX;
    request.tileMidY = tileMidY;
    if (maskPath)
        request.maskPath = maskPath;
    return PackSprite(request);
}
