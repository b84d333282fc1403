/*
 * Renders one view and cycle of a sprite container to a picture file. RunRender loads the sprite,
 * pulls the asked view and cycle into range and builds a frame input; Compose turns that into a
 * 16-bit surface, enlarges it if asked and writes it out. A step that fails puts its text on the
 * error stream and ends the run with a failure code, so the output path is not written before
 * composing and zooming have succeeded.
 */
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/messages.h"
#include "cli/option_values.h"
#include "cli/output_clash.h"
#include "container/sprite.h"
#include "export/bmp_writer.h"
#include "export/output_files.h"
#include "export/rgba_frame.h"
#include "export/sprite_frame.h"
#include "viewer/compose/compose.h"
#include "viewer/compose/opaque_mask.h"

namespace {

// Like the selection bar: 0 to count - 1, and 0 when the count is not positive.
int32_t Clamp(int32_t value, int32_t count) {
    // The upper bound comes first, so that the lower one can mend its result: value 9 of count 8
    // gives 7, while value 0 of count 0 gives -1 here and then 0.
    if (value >= count)
        value = count - 1;
    return value < 0 ? 0 : value;
}

// The format found for the path picks the writer: a BMP is written straight from the surface, and
// any other path gets a PNG after a conversion to RGBA.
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
    // Negative sizes are refused before Create sees them, but a zero size goes on to the
    // composing.
    if (size.width < 0 || size.height < 0 || !surface.Create(size.width, size.height)) {
        err << "cannot make a " << size.width << "x" << size.height << " surface\n";
        return false;
    }
    const ComposeOutcome outcome = ComposeView(input, surface);
    if (outcome != ComposeOutcome::Drawn) {
        const char* text = OutcomeText(outcome);
        // Some outcomes may have no text, so a null falls back to a general sentence.
        err << (text ? text : "nothing is drawn") << '\n';
        if (outcome == ComposeOutcome::NoMask)
            err << options.file << ": view " << options.view
                << " has no 4-bit mask; --image-only draws its image as it is\n";
        return false;
    }
    // An empty frame is refused only now, so that a reason found by ComposeView, such as a missing
    // mask, is told first.
    if (size.width == 0 || size.height == 0) {
        err << options.file << ": the frame is empty (" << size.width << "x" << size.height
            << "); give --size for a picture of the grid\n";
        return false;
    }
    return true;
}

// The frame's input with every pixel copied: a mask of code 15 one frame
// wide, shared by every cycle.
ComposeInput ImageOnlyInput(const ComposeInput& input, OpaqueMask& opaque) {
    ComposeInput copied = input;
    int32_t fw = 0;
    int32_t fh = 0;
    FrameSize(input, &fw, &fh);
    // The copy points into `opaque`, which the caller must keep alive; if the mask cannot be made,
    // the pointer is null and not the sprite's own mask.
    copied.mask = opaque.Make(fw, fh) ? &opaque.source() : nullptr;
    return copied;
}

int Compose(const ComposeInput& frameInput, const RenderOptions& options, std::ostream& err) {
    // Declared outside the choice below because an image-only input points at the mask held here
    // until the composing is done.
    OpaqueMask opaque;
    const ComposeInput input = options.imageOnly ? ImageOnlyInput(frameInput, opaque) : frameInput;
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
    // Checked before anything is loaded or written, since writing the picture over its own
    // container would destroy the source.
    const std::string clash = FindOutputClash({{options.file, "the container " + options.file}},
                                              {{options.output, "the picture " + options.output}});
    if (!clash.empty()) {
        err << clash << '\n';
        return kExitUsage;
    }
    LoadedSprite sprite;
    std::string error;
    if (!LoadSpriteFor(options.file, &sprite, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    // The clamped view goes into a copy of the options, so that later messages name the view
    // really used: asking for view 9 of 8 reports view 7.
    RenderOptions clamped = options;
    clamped.view = Clamp(options.view, sprite.counts.views);
    const std::string undecoded = UndecodedViewText(options.file, sprite, clamped.view);
    if (!undecoded.empty()) {
        err << undecoded << '\n';
        return kExitFailed;
    }
    const SpriteFrame frame(sprite, clamped.view, Clamp(options.cycle, sprite.counts.cycles),
                            options.colors);
    return Compose(frame.input(), clamped, err);
}
