#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/export_words.h"
#include "cli/load_sprite_words.h"
#include "cli/output_clash.h"
#include "export/animation.h"
#include "export/depfile.h"
#include "export/output_files.h"
#include "export/sprite_export.h"
#include "platform/file.h"
#include "platform/split_path.h"

namespace {

SpriteLook LookOf(const ExportOptions& options) {
    SpriteLook look;
    std::copy(options.colors, options.colors + kTintColors, look.colors);
    look.background = options.background;
    look.zoom = options.zoom;
    return look;
}

// What a step produced, or why not, for the caller to report.
struct Step {
    std::string path;
    ExportResult result;
    std::string what; // when result failed before a file: what was being drawn
};

Step Animation(const LoadedSprite& sprite, const ExportOptions& o, const std::string& path,
               bool gif) {
    std::vector<RgbaFrame> frames;
    const SpriteLook look = LookOf(o);
    ExportResult r = o.allViews ? RenderAllViewsCycles(sprite, look, frames)
                                : RenderViewCycles(sprite, o.view, look, frames);
    if (!r.ok())
        return {path, r, o.allViews ? "the views" : "view " + std::to_string(o.view)};
    AnimationOptions animation;
    animation.fps = o.fps;
    return {path,
            gif ? WriteGifFile(frames, animation, path) : WriteWebpFile(frames, animation, path),
            ""};
}

// Why the sheet cannot be made at this zoom, and the zoom that can.
std::string TooLargeSheet(const LoadedSprite& sprite, const ExportOptions& o) {
    const SheetFit fit = FitSpriteSheet(sprite, o.zoom, o.layout);
    std::string what = "the sheet is too large: at zoom " + std::to_string(o.zoom) +
                       " it would be " + std::to_string(fit.size.width) + "x" +
                       std::to_string(fit.size.height) + " pixels, more than the " +
                       std::to_string(kMaxFrameBytes / 4) + " a picture may have";
    if (fit.largestZoom > 0)
        what += "; the largest zoom that fits is " + std::to_string(fit.largestZoom);
    return what;
}

std::vector<Step> Sheet(const LoadedSprite& sprite, const ExportOptions& o) {
    RgbaFrame sheet;
    SheetPlan plan;
    ExportResult r = RenderSheet(sprite, LookOf(o), o.layout, sheet, plan);
    if (r.status == ExportStatus::TooLarge)
        return {{o.sheet, r, TooLargeSheet(sprite, o)}};
    if (!r.ok())
        return {{o.sheet.empty() ? o.json : o.sheet, r, "the sheet"}};
    std::vector<Step> steps;
    if (!o.sheet.empty())
        steps.push_back({o.sheet, WritePngFile(sheet, o.sheet), ""});
    if (!o.json.empty()) {
        const std::string image = o.sheet.empty() ? "" : FileNameOf(o.sheet);
        const SheetMeta meta =
            SpriteSheetMeta(sprite, SplitPath(o.file).name, image, o.zoom, FrameDurationMs(o.fps));
        steps.push_back({o.json, WriteTextFile(SheetJson(plan, meta), o.json), ""});
    }
    return steps;
}

bool Report(const Step& step, const std::string& file, std::ostream& out, std::ostream& err) {
    if (step.result.ok()) {
        out << step.path << '\n';
        return true;
    }
    if (step.result.status == ExportStatus::TooLarge)
        err << file << ": " << step.what << '\n';
    else if (!step.what.empty())
        err << file << ": cannot draw " << step.what << ": " << ExportStatusText(step.result.status)
            << '\n';
    else
        err << ExportFailureText(step.path, step.result) << '\n';
    return false;
}

std::vector<std::string> Outputs(const ExportOptions& o) {
    std::vector<std::string> outputs;
    for (const std::string* p : {&o.gif, &o.webp, &o.sheet, &o.json})
        if (!p->empty())
            outputs.push_back(*p);
    return outputs;
}

// Every file the export writes, named by its option.
std::vector<NamedFile> NamedOutputs(const ExportOptions& o) {
    std::vector<NamedFile> outputs;
    const std::pair<const char*, const std::string*> options[] = {{"--gif", &o.gif},
                                                                  {"--webp", &o.webp},
                                                                  {"--sheet", &o.sheet},
                                                                  {"--json", &o.json},
                                                                  {"--depfile", &o.depfile}};
    for (const auto& [option, path] : options)
        if (!path->empty())
            outputs.push_back({*path, std::string(option) + " " + *path});
    return outputs;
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
    if (!LoadSpriteFor(options.file, &sprite, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    const std::string undecoded =
        UndecodedViewText(options.file, sprite, options.allViews ? 0 : options.view);
    if (!undecoded.empty()) {
        err << undecoded << '\n';
        return kExitFailed;
    }
    if (!options.allViews && options.view >= LoadedViews(sprite)) {
        err << options.file << " has " << LoadedViews(sprite) << " views; there is no view "
            << options.view << '\n';
        return kExitFailed;
    }
    std::vector<Step> steps;
    if (!options.gif.empty())
        steps.push_back(Animation(sprite, options, options.gif, true));
    if (!options.webp.empty())
        steps.push_back(Animation(sprite, options, options.webp, false));
    if (!options.sheet.empty() || !options.json.empty())
        for (Step& s : Sheet(sprite, options))
            steps.push_back(std::move(s));
    bool ok = true;
    for (const Step& s : steps)
        ok = Report(s, options.file, out, err) && ok;
    if (!ok)
        return kExitFailed;
    if (!options.depfile.empty()) {
        const ExportResult r = WriteDepfile(options.depfile, Outputs(options), {options.file});
        if (!r.ok()) {
            err << ExportFailureText(options.depfile, r) << '\n';
            return kExitFailed;
        }
    }
    return kExitOk;
}
