/*
 * Turns each art source into member files in one common folder. AddImportCommand ties the command
 * line to an ImportOptions by reference, so that object must outlive the parsing. RunImport then
 * makes the folder and hands the sources to ImportOne one by one; a source that fails is reported
 * and the rest still run.
 */
#include "cli/import_command.h"

#include <filesystem>
#include <ostream>

#include "cli/art_options.h"
#include "cli/exit_codes.h"
#include "platform/utf8_path.h"

namespace {

bool ImportOne(const ImportOptions& options, const std::string& source, std::ostream& out,
               std::ostream& err) {
    CreateValues values;
    values.baseFileName = source;
    // The parser lets through only 1 or 8, so anything but 8 here means a single view.
    values.multipleViews = options.views == 8;
    values.numberCycles = options.cycles;
    ArtMembers members;
    std::string failure;
    if (!MakeArtMembers(values, options.art, &members, &failure)) {
        err << failure << '\n';
        return false;
    }
    // The limit is optional and is checked between making the members and writing them, so a
    // source over it leaves no files behind.
    if (options.art.maxError) {
        const std::string over = ErrorOverLimit(members, *options.art.maxError);
        if (!over.empty()) {
            err << over << "; nothing written for " << source << '\n';
            return false;
        }
    }
    std::vector<std::string> written;
    if (!WriteArtMembers(members, options.folder, &written, &failure)) {
        err << failure << '\n';
        return false;
    }
    if (!options.quiet) {
        for (const std::string& path : written)
            out << path << '\n';
        out << ErrorFigures(members);
    }
    return true;
}

} // namespace

void AddImportCommand(CLI::App& app, ImportOptions& options) {
    CLI::App* import = app.add_subcommand(
        "import", "Turn art (PNG, GIF, WebP, OpenRaster, Aseprite) into member files");
    import->add_option("SOURCE", options.sources, "the art of each sprite")->required();
    import->add_option("-o,--output", options.folder, "the folder to write into (made if missing)")
        ->required();
    import->add_option("--views", options.views, "views: 1, or 8 (NAME_00 to NAME_07)")
        ->check(CLI::IsMember({1, 8}))
        ->capture_default_str();
    import->add_option("--cycles", options.cycles, "cycles a strip is cut into")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    AddArtOptions(*import, options.art);
    import->add_flag("-q,--quiet", options.quiet, "print nothing but failures");
}

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(options.folder), ec);
    if (ec) {
        err << "cannot make the folder " << options.folder << ": " << ec.message() << '\n';
        return kExitFailed;
    }
    size_t failed = 0;
    // A failure adds 1 and a success 0; one bad source among three still gives kExitFailed, after
    // the other two are written.
    for (const std::string& source : options.sources)
        failed += !ImportOne(options, source, out, err);
    return failed == 0 ? kExitOk : kExitFailed;
}
