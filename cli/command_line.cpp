/*
 * Declares tyxtool's subcommands with CLI11, parses the arguments and runs the chosen command. The
 * Add functions bind options to fields of one CommandLine, which has to outlive the parse because
 * CLI11 writes through those references. Some options stay text: a validator tests them during
 * parsing, and RunPackCommand or Dispatch converts them afterwards. ParseAndRun settles usage
 * errors, sweeps stale temporary files and dispatches, and FinishStandardOutput has the last word
 * on the exit status.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/art_options.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/frames_export.h"
#include "cli/import_command.h"
#include "cli/option_values.h"
#include "cli/pack_batch.h"
#include "cli/pack_values.h"
#include "cli/setting_warnings.h"
#include "cli/sheet_options.h"
#include "platform/stale_files.h"
#include "platform/temp_folder.h"

namespace {

// Holds the targets of the options for the whole run. Fields beside the option structs, such as
// renderColors or exportLayout, keep raw text or flags until they are turned into what the Run
// functions take.
struct CommandLine {
    // Values common to the sprites of one pack run: copied for each IMAGE, and handed to
    // ReadPackList for the list.
    PackValueText pack;
    std::vector<std::string> packImages;
    std::string packFrom;
    bool packStrict = false;
    bool packUnchecked = false;
    PackOptions packOptions;
    PackValueText check;
    CheckOptions checkOptions;
    InfoOptions info;
    ExtractOptions extract;
    RenderOptions render;
    std::vector<std::string> renderColors;
    std::string renderSize;
    ExportOptions exportOptions;
    std::vector<std::string> exportColors;
    std::string exportBackground = "grid";
    std::string exportLayout = "grid";
    ImportOptions import;
    std::string exportFrames;
    // Whether --view was typed; Dispatch passes a view to RunExportFrames only then.
    bool exportOneView = false;
};

// Shared by render and export, so the texts that reach ApplyColors have already parsed once.
CLI::Validator ColorCheck() {
    return Accepts(
        [](const std::string& t) {
            int i;
            uint32_t c;
            return ParseColorAssignment(t, &i, &c);
        },
        "I=#RRGGBB with I from 0 to 7");
}

// Relies on ColorCheck having accepted the texts, since the index goes straight into an array of
// eight. A repeated index is allowed and the last one wins: 2=#FF0000 followed by 2=#00FF00 leaves
// 00FF00 in slot 2.
void ApplyColors(const std::vector<std::string>& texts, uint32_t colors[8]) {
    for (const std::string& text : texts) {
        int index = 0;
        uint32_t color = 0;
        ParseColorAssignment(text, &index, &color);
        colors[index] = color;
    }
}

void AddPack(CLI::App& app, CommandLine& cl) {
    CLI::App* pack = app.add_subcommand(
        "pack", "Pack sprites' member files into TYX containers, as the Create dialog does");
    // Not marked required, because --from can supply the sprites instead; RunPackCommand refuses a
    // run that ends up with none.
    pack->add_option("IMAGE", cl.packImages,
                     "one image file of each sprite; its folder and name up to the first \"_0\" "
                     "give the base path");
    pack->add_option("--from", cl.packFrom,
                     "a list of sprites: one \"IMAGE [options]\" a line, or a JSON manifest");
    AddPackValueOptions(*pack, cl.pack);
    // A typed count starts at 1, which leaves the default 0 free to mean one per core.
    pack->add_option("-j,--jobs", cl.packOptions.threads, "sprites packed at once (default: cores)")
        ->check(CLI::Range(1u, 256u));
    pack->add_flag("-q,--quiet", cl.packOptions.quiet, "print nothing but failures and warnings");
    CLI::Option* strict = pack->add_flag("--check", cl.packStrict,
                                         "refuse to pack a sprite whose source art has a problem");
    // Giving both flags is a parse error, so the order in which RunPackCommand tests them does not
    // matter.
    pack->add_flag("--no-check", cl.packUnchecked,
                   "do not check the source art (by default each problem is a warning)")
        ->excludes(strict);
    AddArtOptions(*pack, cl.packOptions.art);
    pack->add_option("--depfile", cl.packOptions.depfile,
                     "write OUT.d: the containers depend on every member file read (a batch: "
                     "one depfile for all of them)")
        ->type_name("OUT.d");
    AddBatchPackOptions(*pack, cl.packOptions);
}

void AddCheck(CLI::App& app, CommandLine& cl) {
    CLI::App* check = app.add_subcommand(
        "check", "Check source art (IMAGE with pack's options) or a container (FILE.tyx)");
    // Bound inside the PackValueText, so that Finish in Dispatch delivers the image together with
    // pack's values.
    check->add_option("IMAGE", cl.check.values.baseFileName, "an image of the sprite, or a .tyx")
        ->required();
    AddPackValueOptions(*check, cl.check);
    check->add_flag("--json", cl.checkOptions.json, "print one JSON object");
    AddArtOptions(*check, cl.checkOptions.art);
}

void AddInfo(CLI::App& app, CommandLine& cl) {
    CLI::App* info =
        app.add_subcommand("info", "Show a container's header and member records (no decoding)");
    info->add_option("FILE", cl.info.file, "the TYX file")->required();
    info->add_flag("--json", cl.info.json, "print one JSON object");
}

void AddExtract(CLI::App& app, CommandLine& cl) {
    CLI::App* extract =
        app.add_subcommand("extract", "Write every member back as a file, byte for byte");
    extract->add_option("FILE", cl.extract.file, "the TYX file")->required();
    extract->add_option("-d,--dir", cl.extract.folder, "the folder to write into (made if missing)")
        ->required();
}

void AddZoom(CLI::App& sub, int32_t& zoom) {
    sub.add_option("--zoom", zoom, "enlarge N times, nearest neighbour")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
}

void AddRender(CLI::App& app, CommandLine& cl) {
    CLI::App* render = app.add_subcommand(
        "render", "Composite one view and cycle over the grid, as a document window paints");
    render->add_option("FILE", cl.render.file, "the TYX file")->required();
    render->add_option("-o,--output", cl.render.output, "the picture: .bmp (RGB565) or .png")
        ->type_name("OUT.bmp|OUT.png")
        ->required()
        ->check(Accepts(
            [](const std::string& t) { return PictureFormatOf(t) != PictureFormat::Unknown; },
            "a path ending in .bmp or .png"));
    // No range is set here, so an index such as 12 passes the parser and reaches RenderOptions,
    // whereas export's --view refuses anything outside 0 to 7.
    render->add_option("--view", cl.render.view, "view index (clamped)")->capture_default_str();
    render->add_option("--cycle", cl.render.cycle, "cycle index (clamped)")->capture_default_str();
    render->add_option("--color", cl.renderColors, "tint colour I (0 to 7), default black")
        ->type_name("I=#RRGGBB")
        ->check(ColorCheck());
    render->add_option("--size", cl.renderSize, "surface size, default the frame's own")
        ->type_name("WxH")
        ->check(Accepts(
            [](const std::string& t) {
                // Filled just to test the text; Dispatch parses renderSize again for the real
                // value.
                SurfaceSize s;
                return ParseSurfaceSize(t, &s);
            },
            "WxH, each from 1 to 16384"));
    AddZoom(*render, cl.render.zoom);
    render->add_flag("--image-only", cl.render.imageOnly,
                     "draw the image as it is, every pixel copied, with or without a mask");
}

// An output option's file must be of the kind the option writes.
CLI::Validator EndsIn(const char* ending) {
    // The lambda keeps the pointer, not a copy of the text, so the ending must live as long as the
    // parser. The callers pass string literals.
    return Accepts([ending](const std::string& t) { return EndsInExtension(t, ending); },
                   std::string("a path ending in ") + ending);
}

void AddExport(CLI::App& app, CommandLine& cl) {
    ExportOptions& o = cl.exportOptions;
    CLI::App* ex = app.add_subcommand(
        "export",
        "Animated GIF or WebP of a view's cycles, or a sprite sheet with JSON frame data");
    ex->add_option("FILE", o.file, "the TYX file")->required();
    // The option handles are kept so that the callback at the end can count which outputs were
    // given.
    CLI::Option* gif = ex->add_option("--gif", o.gif, "an animated GIF")
                           ->type_name("OUT.gif")
                           ->check(EndsIn(".gif"));
    CLI::Option* webp = ex->add_option("--webp", o.webp, "an animated lossless WebP")
                            ->type_name("OUT.webp")
                            ->check(EndsIn(".webp"));
    CLI::Option* apng = ex->add_option("--apng", o.apng, "an animated PNG with full alpha")
                            ->type_name("OUT.png")
                            ->check(EndsIn(".png"));
    CLI::Option* sheet = ex->add_option("--sheet", o.sheet, "all views x cycles in one PNG")
                             ->type_name("OUT.png")
                             ->check(EndsIn(".png"));
    ex->add_option("--json", o.json, "the sheet's frame data (with --sheet)")
        ->type_name("OUT.json")
        ->needs(sheet);
    CLI::Option* html = ex->add_option("--html", o.html,
                                       "one self-contained page that shows the sprite in a browser")
                            ->type_name("OUT.html")
                            ->check(EndsIn(".html"));
    CLI::Option* view = ex->add_option("--view", o.view, "the view to animate")
                            ->check(CLI::Range(0, 7))
                            ->capture_default_str();
    // The exclusion looks at whether --view was typed, not at its default of 0, so --all-views
    // alone is accepted.
    ex->add_flag("--all-views", o.allViews, "animate every view at once, one below the other")
        ->excludes(view);
    ex->add_flag("--skip-damaged", o.skipDamaged,
                 "leave out views whose image does not decode (listed in the JSON) "
                 "rather than fail");
    ex->add_option("--fps", o.fps, "frames a second")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    ex->add_option("--color", cl.exportColors, "tint colour I (0 to 7), default black")
        ->type_name("I=#RRGGBB")
        ->check(ColorCheck());
    // The validator passes no target and so only tests the text; Dispatch parses it again into the
    // export options.
    ex->add_option("--background", cl.exportBackground,
                   "the grid, none (transparent where the mask leaves pixels out) or a colour")
        ->type_name("grid|none|#RRGGBB")
        ->check(Accepts([](const std::string& t) { return ParseBackground(t, nullptr); },
                        "grid, none or #RRGGBB"))
        ->capture_default_str();
    AddZoom(*ex, o.zoom);
    ex->add_option("--layout", cl.exportLayout, "sheet layout: rows of views, or packed")
        ->check(CLI::IsMember({"grid", "packed"}))
        ->capture_default_str();
    AddSheetPackingOptions(*ex, o.packing);
    ex->add_option("--depfile", o.depfile, "write OUT.d: the outputs depend on the container")
        ->type_name("OUT.d");
    CLI::Option* frames =
        ex->add_option("--frames", cl.exportFrames,
                       "every frame as art pack reads back (NAME_<view>_<cycle>.png or .ora)")
            ->type_name("DIR");
    // Runs after export's arguments are parsed, for rules that needs and excludes do not express:
    // at least one output, and --frames not mixed with the picture outputs. A CLI11 error thrown
    // here reaches ParseAndRun and ends as a usage error. The option pointers are captured by
    // value because these locals are gone by then, while cl is held by reference and must still
    // exist.
    ex->callback([&cl, ex, gif, webp, apng, sheet, html, frames] {
        const bool pictures =
            gif->count() || webp->count() || apng->count() || sheet->count() || html->count();
        if (!pictures && !frames->count())
            throw CLI::RequiredError("--gif, --webp, --apng, --sheet, --html or --frames");
        if (pictures && frames->count())
            throw CLI::ValidationError(
                "--frames", "is written alone, without --gif, --webp, --apng, --sheet or --html");
        // Counts occurrences because the value cannot tell a typed --view 0 from the default 0.
        cl.exportOneView = ex->get_option("--view")->count() > 0;
    });
}

// Gathers the IMAGE arguments first and then lets ReadPackList work on the same vectors, so images
// and a list can be given together.
int RunPackCommand(CommandLine& cl) {
    // With neither flag the check keeps its default, PackCheck::Warn.
    if (cl.packStrict)
        cl.packOptions.check = PackCheck::Refuse;
    else if (cl.packUnchecked)
        cl.packOptions.check = PackCheck::Off;
    for (const std::string& image : cl.packImages) {
        // A fresh copy for each image, so that naming and finishing one sprite leaves the shared
        // values untouched for the next.
        PackValueText one = cl.pack;
        one.values.baseFileName = image;
        cl.packOptions.sprites.push_back(one.Finish());
        // An empty entry keeps depfiles in step with sprites, index for index; an IMAGE argument
        // has no list entry to name one.
        cl.packOptions.depfiles.emplace_back();
    }
    if (!cl.packFrom.empty()) {
        std::string error;
        if (!ReadPackList(cl.packFrom, cl.pack, &cl.packOptions.sprites, &cl.packOptions.depfiles,
                          &error)) {
            std::cerr << error << '\n';
            return kExitUsage;
        }
        cl.packOptions.listFile = cl.packFrom;
    }
    // Tested after the list is read, so a list that yields no sprites ends here just like a
    // missing argument.
    if (cl.packOptions.sprites.empty()) {
        std::cerr << "pack: give at least one IMAGE, or --from FILE\n";
        return kExitUsage;
    }
    return RunPack(cl.packOptions, std::cout, std::cerr);
}

// Does the conversions left over from parsing and calls the Run function of the given command.
// Render has no test of its own: require_subcommand(1) guarantees one command, so whatever passes
// the other tests is render. A new command therefore needs its test above that last part, or it
// would be run as render.
int Dispatch(const CLI::App& app, CommandLine& cl) {
    if (app.got_subcommand("pack"))
        return RunPackCommand(cl);
    if (app.got_subcommand("check")) {
        cl.checkOptions.values = cl.check.Finish();
        return RunCheck(cl.checkOptions, std::cout, std::cerr);
    }
    if (app.got_subcommand("import"))
        return RunImport(cl.import, std::cout, std::cerr);
    if (app.got_subcommand("info"))
        return RunInfo(cl.info, std::cout, std::cerr);
    if (app.got_subcommand("extract"))
        return RunExtract(cl.extract, std::cout, std::cerr);
    // The --frames route has to be tested before the general export below, which would otherwise
    // take it. It hands on the file, the folder and a typed view; the other export options play no
    // part in it.
    if (app.got_subcommand("export") && !cl.exportFrames.empty()) {
        const ExportOptions& o = cl.exportOptions;
        return RunExportFrames(o.file, cl.exportFrames,
                               cl.exportOneView ? std::optional<int32_t>(o.view) : std::nullopt,
                               std::cout, std::cerr);
    }
    if (app.got_subcommand("export")) {
        ApplyColors(cl.exportColors, cl.exportOptions.colors);
        ParseBackground(cl.exportBackground, &cl.exportOptions.background);
        // IsMember admitted just "grid" and "packed", so whatever is not packed is the grid.
        cl.exportOptions.layout =
            cl.exportLayout == "packed" ? SheetLayout::Packed : SheetLayout::Grid;
        return RunExport(cl.exportOptions, std::cout, std::cerr);
    }
    ApplyColors(cl.renderColors, cl.render.colors);
    // The text passed the same parser as a validator, so it is simply converted here; without
    // --size the optional stays empty.
    if (!cl.renderSize.empty()) {
        SurfaceSize size{};
        ParseSurfaceSize(cl.renderSize, &size);
        cl.render.size = size;
    }
    return RunRender(cl.render, std::cout, std::cerr);
}

// The first word names a command when it is not an option; one that is no
// command is told as such rather than as a missing command.
bool RefuseUnknownCommand(CLI::App& app, int argc, char** argv) {
    // No arguments, or a leading option such as --help, is left to CLI11.
    if (argc < 2 || argv[1][0] == '-')
        return false;
    std::string names;
    // With an empty filter CLI11 returns the declared subcommands; the call without an argument
    // would return the parsed ones, and nothing has been parsed yet.
    for (const CLI::App* sub : app.get_subcommands({})) {
        if (sub->get_name() == argv[1])
            return false;
        names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    std::cerr << "unknown command '" << argv[1] << "'; the commands are " << names
              << " (tyxtool --help)\n";
    return true;
}

// Results are buffered: a full disk or a closed file shows only once they
// are flushed, and must not pass for success.
int FinishStandardOutput(int status) {
    // Cleared so that an old error from the command's work is not blamed on this flush.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // Saved at once, because the calls that follow may change errno.
    const int error = errno;
    std::cout.flush();
    // ferror also catches a write that failed earlier, when the flush itself had nothing left to
    // do and succeeded.
    if (flushed && std::cout && !std::ferror(stdout))
        return status;
    // EIO stands in when the flush left no errno, as after such an earlier failure.
    std::cerr << "cannot write to standard output: " << std::strerror(error ? error : EIO) << '\n';
    // A command that already failed keeps its own status; only a success is turned into a failure.
    return status == kExitOk ? kExitFailed : status;
}

// The file a command works on, to name it when the command cannot go on.
std::string SubjectOf(const CLI::App& app, const CommandLine& cl) {
    // Falls back to the command's name for several sprites, and also for none, as when the
    // exception came before the first one was gathered.
    if (app.got_subcommand("pack"))
        return cl.packOptions.sprites.size() == 1 ? cl.packOptions.sprites[0].baseFileName
                                                  : std::string("pack");
    if (app.got_subcommand("check"))
        return cl.checkOptions.values.baseFileName;
    if (app.got_subcommand("import"))
        return cl.import.sources.size() == 1 ? cl.import.sources[0] : std::string("import");
    if (app.got_subcommand("info"))
        return cl.info.file;
    if (app.got_subcommand("extract"))
        return cl.extract.file;
    if (app.got_subcommand("export"))
        return cl.exportOptions.file;
    return cl.render.file;
}

// No exception ends tyxtool unreported: whatever a command lets through is
// said with its file, and the command fails.
int DispatchReportingExceptions(const CLI::App& app, CommandLine& cl) {
    // bad_alloc derives from std::exception, so its handler has to stand first to be reached. Both
    // handlers fall through to the failing status below.
    try {
        return Dispatch(app, cl);
    } catch (const std::bad_alloc&) {
        std::cerr << SubjectOf(app, cl) << ": out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << SubjectOf(app, cl) << ": " << e.what() << '\n';
    }
    return kExitFailed;
}

int ParseAndRun(CLI::App& app, CommandLine& cl, int argc, char** argv) {
    if (RefuseUnknownCommand(app, argc, argv))
        return kExitUsage;
    // The help requests derive from ParseError in CLI11, so they are caught before it; otherwise
    // asking for help would end with the usage status.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own code is dropped so that parse errors share
        // kExitUsage.
        app.exit(e);
        return kExitUsage;
    }
    // Comes after parsing, so help and usage errors are shown without these warnings.
    WarnAboutRejectedSettings(std::cerr);
    // What a killed run left in the temporary folder (see platform/stale_files.h),
    // swept by the commands that make temporary files; import makes none, and
    // reading a crowded temporary folder would cost it more than its work.
    if (!app.got_subcommand("import"))
        RemoveStaleFilesOnce(TempFolder(), TemporaryFilePattern());
    return DispatchReportingExceptions(app, cl);
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"tyxtool: pack, check, inspect, extract, render and export TYX sprites"};
    // Exactly one command must be given, which Dispatch relies on for its final branch.
    app.require_subcommand(1);
    CommandLine cl;
    AddPack(app, cl);
    AddCheck(app, cl);
    AddInfo(app, cl);
    AddExtract(app, cl);
    AddRender(app, cl);
    AddExport(app, cl);
    AddImportCommand(app, cl.import);
    // ParseAndRun is evaluated first as the argument, so the command's output, or the help text,
    // has been written before the flush is judged.
    return FinishStandardOutput(ParseAndRun(app, cl, argc, argv));
}
