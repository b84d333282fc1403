/*
 * Writes every cycle of one view, or of all views, as a separate art file. RunExportFrames decodes
 * all the wanted views before it makes the folder, so a view that does not decode leaves nothing
 * on disk. That first pass also settles the file kind for the whole run: one tinting mask among
 * the views turns every frame into .ora. The second pass draws, writes and prints the frames in
 * order, and stops at the first failure, with the earlier files left in place.
 */
#include "cli/frames_export.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "cli/exit_codes.h"
#include "cli/messages.h"
#include "export/atomic_output.h"
#include "import/frame_export.h"
#include "platform/block_owner.h"
#include "platform/split_path.h"
#include "platform/utf8_path.h"

namespace {

struct ViewArt {
    Strip565 image;
    MaskCodes mask;
};

// The image comes first because its size is needed for the stand-by mask: a view whose mask is
// absent or does not decode gets one that copies every pixel.
bool ViewArtOf(const LoadedSprite& sprite, int32_t view, ViewArt* art) {
    const BlockLock image(sprite.images[view].get());
    if (!StripOfBlock(image.bytes(), image.size(), &art->image))
        return false;
    const BlockLock mask(sprite.masks[view].get());
    if (!mask.bytes() || !MaskCodesOfBlock(mask.bytes(), mask.size(), &art->mask))
        art->mask = AllCopied(art->image.width, art->image.height);
    return true;
}

// View 3, cycle 12 gives "_03_012.png". The widths are minimums, and even two 11-character numbers
// fit in the 32 bytes.
std::string FrameName(const std::string& name, int32_t view, int32_t cycle, bool ora) {
    char text[32];
    std::snprintf(text, sizeof text, "_%02d_%03d.%s", view, cycle, ora ? "ora" : "png");
    return name + text;
}

bool WriteFrame(const ExportedFrame& frame, bool ora, const std::string& path, std::ostream& err) {
    std::vector<uint8_t> bytes;
    ExportResult r = ora ? EncodeFrameOra(frame, &bytes) : EncodeFramePng(frame, &bytes);
    // The frame is encoded in memory first, so a failed encoding never touches a file already at
    // the path.
    if (r.ok())
        r = WriteFileReplacing(path, [&](ByteSink& sink) {
            if (!sink.Write(bytes.data(), bytes.size()))
                return ExportResult::Fail(ExportStatus::WriteFailed);
            return ExportResult{};
        });
    if (!r.ok())
        err << "cannot write " << path << ": " << ExportStatusText(r.status) << '\n';
    return r.ok();
}

} // namespace

int RunExportFrames(const std::string& file, const std::string& folder, std::optional<int32_t> view,
                    std::ostream& out, std::ostream& err) {
    LoadedSprite sprite;
    std::string error;
    if (!LoadSpriteFor(file, &sprite, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    const int32_t cycles = sprite.header.cycles < 1 ? 1 : sprite.header.cycles;
    const int32_t first = view.value_or(0);
    const int32_t last = view ? *view : sprite.views - 1;
    std::vector<ViewArt> views;
    bool tints = false;
    for (int32_t v = first; v <= last; ++v) {
        views.emplace_back();
        // The bound is tested before ViewArtOf, which uses the view as an index without a check of
        // its own.
        if (v >= sprite.views || !ViewArtOf(sprite, v, &views.back())) {
            err << file << ": view " << v << " has no image that decodes\n";
            return kExitFailed;
        }
        tints = tints || UsesTints(views.back().mask);
    }
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(folder), ec);
    if (ec) {
        err << "cannot make the folder " << folder << ": " << ec.message() << '\n';
        return kExitFailed;
    }
    const std::string name = SplitPath(file).name;
    for (int32_t v = first; v <= last; ++v)
        for (int32_t c = 0; c < cycles; ++c) {
            ExportedFrame frame;
            // Only the chosen views are held, so view 5 exported alone sits at index 0.
            const ViewArt& art = views[static_cast<size_t>(v - first)];
            if (!ExportFrame(art.image, art.mask, cycles, c, &frame)) {
                err << file << ": view " << v << " cycle " << c << " cannot be drawn\n";
                return kExitFailed;
            }
            const std::string path = Utf8FromPath(std::filesystem::path(PathFromUtf8(folder)) /
                                                  PathFromUtf8(FrameName(name, v, c, tints)));
            if (!WriteFrame(frame, tints, path, err))
                return kExitFailed;
            out << path << '\n';
        }
    return kExitOk;
}
