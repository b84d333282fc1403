#include "container/sprite.h"

#include <algorithm>
#include <string>

#include "container/buffered_engine.h"
#include "container/member_names.h"
#include "container/record_reader.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"
#include "image/bmp.h"
#include "image/jpeg.h"

namespace {

MemHandle DecodeImage(const char* path, int32_t depth) {
    return depth == 16 ? LoadJpegFile565(path) : LoadJpegFile24(path);
}

MemHandle DecodeMask(const char* path) {
    return LoadBmpFile(path, true);
}

// Extracts the next member into a temporary file ending in `ending` and hands
// its path to `decode`; the file is gone afterwards whatever happened.
template <typename Decode>
ContainerStatus ExtractAndDecode(const InflatedContainer& container, const std::string& ending,
                                 Decode decode) {
    char memberPath[kPathLimit];
    if (!MakeTempName(memberPath, ending.c_str()))
        return ContainerStatus{ContainerFault::NoTempName, 0};
    TempFileRemover remover(memberPath);
    ContainerStatus status = container.ExtractNext(memberPath);
    if (status.ok())
        decode(memberPath);
    return status;
}

// Success also when a view's image cannot be decoded: loading stops there.
ContainerStatus LoadViews(const InflatedContainer& container, const LoadOptions& options,
                          LoadedSprite* sprite) {
    const MemberDecoders& decoders = options.decoders ? *options.decoders : StandardDecoders();
    const TyxHeader& header = sprite->header;
    const std::string ext(header.extension, sizeof header.extension);
    for (int32_t i = 0; i < sprite->views; ++i) {
        ContainerStatus status = ExtractAndDecode(
            container, MemberFileEnding(MemberKind::Image, ext), [&](const char* path) {
                sprite->images[i].reset(decoders.image(path, options.depth));
                sprite->imageSlots = i + 1;
            });
        if (!status.ok())
            return status;
        if (!sprite->images[i])
            return {};
        if (!(header.flags & TYXF_MASK)) {
            sprite->maskSlots = i + 1;
            continue;
        }
        status = ExtractAndDecode(container, MemberFileEnding(MemberKind::Mask, ext),
                                  [&](const char* path) {
                                      sprite->masks[i].reset(decoders.mask(path));
                                      sprite->maskSlots = i + 1;
                                  });
        if (!status.ok())
            return status;
    }
    return {};
}

} // namespace

const MemberDecoders& StandardDecoders() {
    static const MemberDecoders decoders{DecodeImage, DecodeMask};
    return decoders;
}

ContainerStatus LoadSprite(const char* path, const LoadOptions& options, LoadedSprite* sprite) {
    InflatedContainer container;
    ContainerStatus status = container.Open(path, EngineOptions{BufferedFileEngine::kStreamBuffer});
    if (!status.ok())
        return status;
    sprite->header = container.header();
    sprite->headerRead = true;
    // A negative maximum counts like 0; the arrays hold eight views.
    const int32_t maxViews = std::min(options.maxViews, kTyxMaxViews);
    sprite->views = std::min(sprite->header.views, maxViews);
    return LoadViews(container, options, sprite);
}
