/*
 * Exports one container as the animations, sheet, data files, page and depfile that the options
 * name. RunExport compares paths for clashes before it reads the sprite, checks the views, then
 * runs the requested steps one after another, keeping each one's path and result in a Step.
 * Reporting starts only when all steps have run, so a failed animation does not hold back the
 * sheet. The depfile comes last because it lists the steps' paths as its outputs and must not do
 * so after a failure.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/export_sheet.h"
#include "cli/export_step.h"
#include "cli/messages.h"
#include "cli/output_clash.h"
#include "container/fault_text.h"
#include "export/animation.h"
#include "export/depfile.h"
#include "export/html_page.h"
#include "export/output_files.h"
#include "export/sprite_export.h"
#include "platform/split_path.h"

namespace {

SpriteLook LookOf(const ExportOptions& options) {
    return SpriteLookOf(options.colors, options.background, options.zoom);
}

using Step = ExportStep;

enum class AnimationFormat { Gif, Webp, Apng };

ExportResult WriteAnimation(AnimationFormat format, const std::vector<RgbaFrame>& frames,
                            const AnimationOptions& animation, const std::string& path) {
    switch (format) {
    case AnimationFormat::Gif:
        return WriteGifFile(frames, animation, path);
    case AnimationFormat::Webp:
        return WriteWebpFile(frames, animation, path);
    case AnimationFormat::Apng:
        return WriteApngFile(frames, animation, path);
    }
    // Reached only by a value outside the enumerators; it gives such a value a failure instead of
    // running off the end.
    return ExportResult::Fail(ExportStatus::InvalidArgument);
}

// A failed render returns before anything is written and names in `what` the thing being drawn; a
// failed write leaves `what` empty. Report chooses its wording by that difference.
Step Animation(const LoadedSprite& sprite, const ExportOptions& o, const std::string& path,
               AnimationFormat format) {
    std::vector<RgbaFrame> frames;
    const SpriteLook look = LookOf(o);
    ExportResult r = o.allViews ? RenderAllViewsCycles(sprite, look, frames)
                                : RenderViewCycles(sprite, o.view, look, frames);
    if (!r.ok())
        return {path, r, o.allViews ? "the views" : "view " + std::to_string(o.view)};
    AnimationOptions animation;
    animation.fps = o.fps;
    return {path, WriteAnimation(format, frames, animation, path), ""};
}

bool Report(const Step& step, const std::string& file, std::ostream& out, std::ostream& err) {
    if (step.result.ok()) {
        out << step.path << '\n';
        return true;
    }
    // The reason is already a whole message, so neither the file nor the path is put before it.
    if (!step.reason.empty()) {
        err << step.reason << '\n';
        return false;
    }
    // A sheet that is too large brings its full explanation in `what`, so it is printed without
    // "cannot draw" and the status text.
    if (step.result.status == ExportStatus::TooLarge)
        err << file << ": " << step.what << '\n';
    else if (!step.what.empty())
        err << file << ": cannot draw " << step.what << ": " << ExportStatusText(step.result.status)
            << '\n';
    else
        err << ExportFailureText(step.path, step.result) << '\n';
    return false;
}

// The page that shows the sprite as the options colour it.
Step Html(const ExportOptions& o) {
    HtmlSprite look;
    std::copy(o.colors, o.colors + kTintColors, look.colors);
    look.view = o.view;
    look.zoom = o.zoom;
    const ExportResult r = ExportHtmlPage(o.file, look, o.html);
    // The refusal text is asked for even on success; Report tests the result first and then
    // ignores it.
    return {o.html, r, "", HtmlPageRefusal(r, o.file, o.html)};
}

std::vector<std::string> Outputs(const std::vector<Step>& steps) {
    std::vector<std::string> outputs;
    for (const Step& s : steps)
        outputs.push_back(s.path);
    return outputs;
}

// Every file the export writes, named by its option.
std::vector<NamedFile> NamedOutputs(const ExportOptions& o) {
    std::vector<NamedFile> outputs;
    // An empty path means the option was not given. "--gif a.gif" becomes the path "a.gif" with
    // the label "--gif a.gif", which is how a clash message can name it.
    const std::pair<const char*, const std::string*> options[] = {
        {"--gif", &o.gif},     {"--webp", &o.webp}, {"--apng", &o.apng},
        {"--sheet", &o.sheet}, {"--json", &o.json}, {"--depfile", &o.depfile}};
    for (const auto& [option, path] : options)
        if (!path->empty())
            outputs.push_back({*path, std::string(option) + " " + *path});
    return outputs;
}

bool IsMissing(const std::vector<int32_t>& missing, int32_t view) {
    return std::find(missing.begin(), missing.end(), view) != missing.end();
}

// Damaged views fail the export, unless they may be skipped (then each is
// named as a warning); the one view asked for must decode either way.
bool CheckViews(const LoadedSprite& sprite, const ExportOptions& o, std::ostream& err) {
    const std::vector<int32_t> missing = MissingViews(sprite);
    if (!o.allViews && IsMissing(missing, o.view)) {
        err << o.file << ": " << DamagedViewReason(o.view) << '\n';
        return false;
    }
    // Views count from 0, so with 4 views the last valid one is 3 and view 4 is refused. A damaged
    // view has been caught above with its own message.
    if (!o.allViews && (o.view < 0 || o.view >= sprite.counts.views)) {
        err << o.file << " has " << sprite.counts.views << " views; there is no view " << o.view
            << '\n';
        return false;
    }
    // The sheet and its data take in every view even when one view was picked for an animation.
    // With only a GIF of view 2 wanted, damage in view 5 is not mentioned.
    const bool drawsEveryView = o.allViews || !o.sheet.empty() || !o.json.empty();
    if (!drawsEveryView)
        return true;
    for (int32_t view : missing)
        err << o.file << ": " << DamagedViewReason(view) << (o.skipDamaged ? ", skipped" : "")
            << '\n';
    return missing.empty() || o.skipDamaged;
}

} // namespace

int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err) {
    const std::string clash =
        FindOutputClash({{options.file, "the container " + options.file}}, NamedOutputs(options));
    if (!clash.empty()) {
        err << clash << '\n';
        return kExitUsage;
    }
    LoadedSprite sprite;
    std::string error;
    LoadOptions load;
    // Loading goes on past damaged views so that CheckViews can list them and decide which ones
    // matter to this export.
    load.pastDamagedViews = true;
    if (!LoadSpriteFor(options.file, &sprite, &error, load)) {
        err << error << '\n';
        return kExitFailed;
    }
    if (!CheckViews(sprite, options, err))
        return kExitFailed;
    std::vector<Step> steps;
    if (!options.gif.empty())
        steps.push_back(Animation(sprite, options, options.gif, AnimationFormat::Gif));
    if (!options.webp.empty())
        steps.push_back(Animation(sprite, options, options.webp, AnimationFormat::Webp));
    if (!options.apng.empty())
        steps.push_back(Animation(sprite, options, options.apng, AnimationFormat::Apng));
    // Either option alone starts the sheet steps; with only the data wanted, the pages are still
    // rendered but no picture is written.
    if (!options.sheet.empty() || !options.json.empty())
        for (Step& s : SheetSteps(sprite, options, LookOf(options)))
            steps.push_back(std::move(s));
    if (!options.html.empty())
        steps.push_back(Html(options));
    bool ok = true;
    // Report stands before `&& ok` so that it runs for every step; the other way round, the first
    // failure would silence the rest.
    for (const Step& s : steps)
        ok = Report(s, options.file, out, err) && ok;
    if (!ok)
        return kExitFailed;
    if (!options.depfile.empty()) {
        const ExportResult r = WriteDepfile(options.depfile, Outputs(steps), {options.file});
        if (!r.ok()) {
            err << ExportFailureText(options.depfile, r) << '\n';
            return kExitFailed;
        }
    }
    return kExitOk;
}
