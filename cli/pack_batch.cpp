/*
 * Lets a batch pack serve as an incremental build step. PlanDepfiles runs first and settles each
 * sprite's depfile; PackBatchSprite then either keeps a sprite that its old depfile and the file
 * times show to be current, or packs it and writes the depfile anew. The depfile is thus a product
 * of one run and the evidence for the next. Sprites are packed on several threads, so
 * PackBatchSprite only reads the options and fills an outcome of its own.
 */
#include "cli/pack_batch.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>

#include "cli/art_pack.h"
#include "cli/depfile_reading.h"
#include "export/depfile.h"
#include "import/art_sources.h"
#include "platform/file.h"
#include "platform/system_error.h"
#include "platform/utf8_path.h"

namespace {

using FileTime = std::filesystem::file_time_type;

// With an error_code, a missing file gives false instead of an exception; `time` means something
// only when the result is true.
bool ModifiedAt(const std::string& path, FileTime* time) {
    std::error_code ec;
    *time = std::filesystem::last_write_time(PathFromUtf8(path), ec);
    return !ec;
}

bool ReadText(const std::string& path, std::string* text) {
    std::FILE* file = OpenReadStream(path.c_str());
    if (!file)
        return false;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text->append(buffer, n);
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart, and
    // before the stream is closed.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Folder "deps" and output "out/walk.tyx" give "deps/walk.tyx.d". Outputs of one name in different
// folders therefore get the same depfile, which PlanDepfiles refuses.
std::string DepfileIn(const std::string& folder, const std::string& output) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + FileNameOf(output) + ".d";
}

// The inputs are carried along although nothing was packed: the depfile of the whole batch is
// built from every outcome's reads, and without these a later change to a kept sprite's members
// would go unnoticed.
PackOutcome KeptAsItIs(const std::string& output, std::vector<std::string> reads) {
    PackOutcome outcome;
    outcome.ok = true;
    outcome.unchanged = true;
    outcome.output = output;
    outcome.reads = std::move(reads);
    return outcome;
}

// A packed sprite whose depfile cannot be written has failed: the build
// would not know what to repack it for.
void WriteSpriteDepfile(const std::string& depfile, PackOutcome& outcome) {
    const ExportResult r = WriteDepfile(depfile, outcome.output, outcome.reads);
    if (r.ok())
        return;
    outcome.ok = false;
    outcome.failure = "cannot write the depfile " + depfile + ": " + ExportStatusText(r.status);
}

} // namespace

void AddBatchPackOptions(CLI::App& pack, PackOptions& options) {
    pack.add_option("--depfile-dir", options.depfileDir,
                    "write DIR/<output's name>.d for each sprite without a depfile of its own")
        ->type_name("DIR");
    pack.add_option("--depfile-target", options.depfileTargets,
                    "name NAME in --depfile as made with the containers (a build step's stamp)")
        ->type_name("NAME");
    pack.add_flag("--skip-unchanged", options.skipUnchanged,
                  "keep each sprite whose depfile shows its output newer than its members and "
                  "the --from list");
    pack.add_option("--report", options.report,
                    "write a JSON record of each sprite: input, output, status, reason")
        ->type_name("FILE.json");
}

bool PlanDepfiles(const PackOptions& options, std::vector<std::string>* depfiles,
                  std::ostream& err) {
    if (!options.depfileTargets.empty() && options.depfile.empty()) {
        err << "--depfile-target names a target of --depfile, which is not given\n";
        return false;
    }
    std::vector<std::string> outputs;
    std::map<std::string, std::string> claimed; // depfile or output -> what claims it
    // Every output is claimed before the first depfile is considered, so a depfile is also checked
    // against the outputs of sprites later in the list.
    for (const CreateValues& v : options.sprites) {
        outputs.push_back(OutputPathOf(v));
        claimed.emplace(outputs.back(), "the output of " + v.baseFileName);
    }
    // One entry a sprite, in the same order, because packing looks the depfile up by the sprite's
    // index.
    depfiles->assign(options.sprites.size(), std::string());
    for (size_t i = 0; i < options.sprites.size(); ++i) {
        // The list of own depfiles may be shorter than the list of sprites; those past its end
        // count as having none.
        const std::string& own = i < options.depfiles.size() ? options.depfiles[i] : "";
        std::string depfile = own;
        if (depfile.empty() && !options.depfileDir.empty())
            depfile = DepfileIn(options.depfileDir, outputs[i]);
        if (depfile.empty())
            continue;
        const std::string claim = "the depfile of " + options.sprites[i].baseFileName;
        const auto [at, added] = claimed.emplace(depfile, claim);
        if (!added) {
            err << depfile << " would be both " << at->second << " and " << claim << '\n';
            return false;
        }
        (*depfiles)[i] = depfile;
    }
    const bool anyDepfile = std::any_of(depfiles->begin(), depfiles->end(),
                                        [](const std::string& d) { return !d.empty(); });
    // One depfile in the whole batch is enough to pass; a sprite without one is simply packed
    // every time.
    if (options.skipUnchanged && !anyDepfile) {
        err << "--skip-unchanged tells a current sprite by its depfile: give --depfile-dir, "
               "or a depfile in the list\n";
        return false;
    }
    return true;
}

bool SpriteIsCurrent(const std::string& output, const std::string& depfile,
                     const std::string& listFile, std::vector<std::string>* reads) {
    FileTime built;
    if (!IsPlainFile(output.c_str()) || !ModifiedAt(output, &built))
        return false;
    std::string text;
    std::vector<std::string> outputs;
    if (!ReadText(depfile, &text) || !ParseDepfileText(text, &outputs, reads))
        return false;
    // The output's path must match the depfile's text exactly. A depfile that names no inputs
    // proves nothing, so the sprite is packed again.
    if (outputs.size() != 1 || outputs.front() != output || reads->empty())
        return false;
    // The list file joins only this copy: its change must cause a repack, but `reads` has to stay
    // the inputs the depfile names.
    std::vector<std::string> sources = *reads;
    if (!listFile.empty())
        sources.push_back(listFile);
    for (const std::string& source : sources) {
        FileTime changed;
        // Equal times count as current: with an output of 10:00:05, a member of 10:00:05 passes
        // and one of 10:00:06 does not. A source whose time cannot be read, perhaps because it is
        // gone, also means packing again.
        if (!ModifiedAt(source, &changed) || changed > built)
            return false;
    }
    return true;
}

PackOutcome PackBatchSprite(const PackOptions& options, size_t index, const std::string& depfile) {
    const CreateValues& values = options.sprites[index];
    if (options.skipUnchanged && !depfile.empty()) {
        const std::string output = OutputPathOf(values);
        // Kept apart from the outcome, since the check may fill it and still fail; a sprite that
        // is packed brings its own reads.
        std::vector<std::string> reads;
        if (SpriteIsCurrent(output, depfile, options.listFile, &reads))
            return KeptAsItIs(output, std::move(reads));
    }
    PackOutcome outcome = IsExistingArt(values.baseFileName)
                              ? PackArtOne(values, options.art, options.check)
                              : PackOne(values, options.check);
    // After a failed pack no depfile is written here, so nothing records inputs for an output that
    // was not made.
    if (outcome.ok && !depfile.empty())
        WriteSpriteDepfile(depfile, outcome);
    return outcome;
}
