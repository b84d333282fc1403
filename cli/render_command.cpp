#include <cstring>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/option_values.h"
#include "container/sprite.h"
#include "export/picture_writers.h"
#include "export/sprite_frame.h"
#include "viewer/compose/compose.h"

namespace {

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
    SurfaceSize frame{};
    FrameSize(input, &frame.width, &frame.height);
    const SurfaceSize size = options.size.value_or(frame);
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
    const TyxResult result = ResultCode(LoadSprite(options.file.c_str(), LoadOptions{}, &sprite));
    if (result != S_OK) {
        err << LoadFailure(options.file, result) << '\n';
        return kExitFailed;
    }
    const SpriteFrame frame(sprite, Clamp(options.view, sprite.views),
                            Clamp(options.cycle, sprite.header.cycles), options.colors);
    return Compose(frame.input(), options, err);
}
