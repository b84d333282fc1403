#include <cstring>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/option_values.h"
#include "cli/picture_files.h"
#include "container/loader.h"
#include "image/dib.h"
#include "viewer/compose/compose.h"

namespace {

constexpr int kMaxViews = 8;

// The blocks the loader hands over, released on every path.
struct LoadedSprite {
    MemHandle images[kMaxViews] = {};
    MemHandle masks[kMaxViews] = {};
    int32_t views = 0;
    int32_t cycles = 0;
    int32_t flags = 0;

    LoadedSprite() = default;
    LoadedSprite(const LoadedSprite&) = delete;
    LoadedSprite& operator=(const LoadedSprite&) = delete;
    ~LoadedSprite() {
        for (int i = 0; i < kMaxViews; ++i) {
            FreeDib(images[i]);
            FreeDib(masks[i]);
        }
    }
};

// Keeps a block locked for the life of the object.
class BlockLock {
public:
    explicit BlockLock(MemHandle block) : m_block(block), m_bytes(MemLock(block)) {}
    ~BlockLock() {
        if (m_bytes)
            MemUnlock(m_block);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    const uint8_t* bytes() const { return static_cast<const uint8_t*>(m_bytes); }

private:
    MemHandle m_block;
    void* m_bytes;
};

// Like the selection bar: 0 to count - 1, and 0 when the count is not positive.
int32_t Clamp(int32_t value, int32_t count) {
    if (value >= count)
        value = count - 1;
    return value < 0 ? 0 : value;
}

std::string LoadFailure(const std::string& path, TyxResult result) {
    std::string reason;
    if (result == E_FAIL)
        reason = "it is not a TYX container (missing, unreadable, not a zlib stream, damaged or "
                 "without the \"TYX \" magic)";
    else if (result == E_ACCESSDENIED)
        reason = "the container is cut off";
    else if (result > 0)
        reason = std::string("a temporary file could not be made: ") + std::strerror(result);
    else
        reason = "loading failed";
    return "cannot load " + path + ": " + reason;
}

// The image as the document keeps it: bits, size and the stride from its header.
ImageSource ImageOf(const uint8_t* block) {
    if (!block)
        return ImageSource{nullptr, 0, 0, 0};
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(block);
    const auto stride = static_cast<int32_t>(
        DibStride(static_cast<uint32_t>(info->biWidth), static_cast<uint32_t>(info->biBitCount)));
    return ImageSource{DibBits(block), info->biWidth, info->biHeight, stride};
}

MaskSource MaskOf(MemHandle handle, const uint8_t* block) {
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(block);
    const uint8_t* bits = DibBits(block);
    const uint64_t offset = static_cast<uint64_t>(bits - block);
    const uint64_t size = MemSize(handle);
    return MaskSource{bits, size > offset ? size - offset : 0, info->biWidth, info->biHeight,
                      info->biBitCount};
}

SurfaceSize FrameSize(const ComposeInput& input) {
    return SurfaceSize{input.cycles > 0 ? input.image.width / input.cycles : 0, input.image.height};
}

bool WritePicture(const Surface565& surface, const std::string& path, std::string* error) {
    if (PictureFormatOf(path) == PictureFormat::Png)
        return WriteSurfacePng(surface, path, error);
    return WriteSurfaceBmp(surface, path, error);
}

int Compose(const ComposeInput& input, const RenderOptions& options, std::ostream& err) {
    if (!NeedsSurface(input)) {
        err << "nothing is drawn: the sprite has " << input.cycles << " cycles\n";
        return kExitFailed;
    }
    const SurfaceSize size = options.size.value_or(FrameSize(input));
    Surface565 surface;
    if (size.width < 0 || size.height < 0 || !surface.Create(size.width, size.height)) {
        err << "cannot make a " << size.width << "x" << size.height << " surface\n";
        return kExitFailed;
    }
    const ComposeOutcome outcome = ComposeView(input, surface);
    if (outcome != ComposeOutcome::Drawn) {
        const char* text = OutcomeText(outcome);
        err << (text ? text : "nothing is drawn") << '\n';
        return kExitFailed;
    }
    if (size.width == 0 || size.height == 0) {
        err << "the frame is empty (" << size.width << "x" << size.height
            << "); give --size for a picture of the grid\n";
        return kExitFailed;
    }
    std::string error;
    if (!WritePicture(surface, options.output, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    (void)out;
    LoadedSprite sprite;
    const TyxResult result = UnpackTyx(options.file.c_str(), 16, kMaxViews, sprite.images,
                                       sprite.masks, &sprite.views, &sprite.cycles, &sprite.flags,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (result != S_OK) {
        err << LoadFailure(options.file, result) << '\n';
        return kExitFailed;
    }
    const int32_t view = Clamp(options.view, sprite.views);
    // A view the loader left without an image has no mask either (the document's rule).
    const bool hasImage = view < sprite.views && sprite.images[view];
    BlockLock image(hasImage ? sprite.images[view] : nullptr);
    BlockLock mask(hasImage ? sprite.masks[view] : nullptr);
    MaskSource maskSource{};
    ComposeInput input{};
    input.cycles = sprite.cycles;
    input.curCycle = Clamp(options.cycle, sprite.cycles);
    input.image = ImageOf(image.bytes());
    if (mask.bytes()) {
        maskSource = MaskOf(sprite.masks[view], mask.bytes());
        input.mask = &maskSource;
    }
    std::memcpy(input.colors, options.colors, sizeof input.colors);
    return Compose(input, options, err);
}
