#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/export_words.h"
#include "cli/load_sprite_words.h"
#include "cli/option_values.h"
#include "container/sprite.h"
#include "export/bmp_writer.h"
#include "export/output_files.h"
#include "export/rgba_frame.h"
#include "export/sprite_frame.h"
#include "viewer/compose/compose.h"

namespace {

// Like the selection bar: 0 to count - 1, and 0 when the count is not positive.
int32_t Clamp(int32_t value, int32_t count) {
    if (value >= count)
        value = count - 1;
    return value < 0 ? 0 : value;
}

ExportResult WritePicture(const Surface565& surface, const std::string& path) {
    if (PictureFormatOf(path) == PictureFormat::Bmp)
        return WriteSurfaceBmpFile(surface, path);
    RgbaFrame rgba;
    if (!SurfaceToRgba(surface, rgba))
        return ExportResult::Fail(ExportStatus::OutOfMemory);
    return WritePngFile(rgba, path);
}

// The window's surface at the asked size, or false with the window's text.
bool ComposeSurface(const ComposeInput& input, const RenderOptions& options, Surface565& surface,
                    std::ostream& err) {
    if (!NeedsSurface(input)) {
        err << options.file << ": nothing is drawn: the sprite has " << input.cycles << " cycles\n";
        return false;
    }
    SurfaceSize frame{};
    FrameSize(input, &frame.width, &frame.height);
    const SurfaceSize size = options.size.value_or(frame);
    if (size.width < 0 || size.height < 0 || !surface.Create(size.width, size.height)) {
        err << "cannot make a " << size.width << "x" << size.height << " surface\n";
        return false;
    }
    const ComposeOutcome outcome = ComposeView(input, surface);
    if (outcome != ComposeOutcome::Drawn) {
        const char* text = OutcomeText(outcome);
        err << (text ? text : "nothing is drawn") << '\n';
        return false;
    }
    if (size.width == 0 || size.height == 0) {
        err << options.file << ": the frame is empty (" << size.width << "x" << size.height
            << "); give --size for a picture of the grid\n";
        return false;
    }
    return true;
}

int Compose(const ComposeInput& input, const RenderOptions& options, std::ostream& err) {
    Surface565 surface;
    if (!ComposeSurface(input, options, surface, err))
        return kExitFailed;
    Surface565 zoomed;
    if (options.zoom > 1 && !ZoomSurfaceNearest(surface, options.zoom, zoomed)) {
        err << "cannot zoom a " << surface.width << "x" << surface.height << " picture "
            << options.zoom << " times\n";
        return kExitFailed;
    }
    const ExportResult written = WritePicture(options.zoom > 1 ? zoomed : surface, options.output);
    if (!written.ok()) {
        err << ExportFailureText(options.output, written) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

int RunRender(const RenderOptions& options, std::ostream& out, std::ostream& err) {
    (void)out;
    LoadedSprite sprite;
    std::string error;
    if (!LoadSpriteFor(options.file, &sprite, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    const SpriteFrame frame(sprite, Clamp(options.view, sprite.counts.views),
                            Clamp(options.cycle, sprite.counts.cycles), options.colors);
    return Compose(frame.input(), options, err);
}
