/*
 * Builds the report from three lists matched by index: the sprites in the options, their depfiles
 * and the pack outcomes. StatusOf derives the status from the outcome alone, and its text serves
 * twice, as the record's status and as the key of the running count. PackReportText only makes the
 * text; WritePackReport sends it to the file.
 */
#include "cli/pack_report.h"

#include <map>

#include <nlohmann/json.hpp>

#include "export/output_files.h"

namespace {

using Json = nlohmann::ordered_json; // keys in the order written

// A sprite that never started has no output and no reason.
const char* StatusOf(const PackOutcome& o) {
    if (o.ok)
        return o.unchanged ? "unchanged" : "packed";
    return o.failure.empty() ? "not started" : "failed";
}

Json RecordOf(const CreateValues& values, const std::string& depfile, const PackOutcome& o) {
    // An outcome without an output path, as for a sprite never started, gets the path worked out
    // from its values instead.
    Json record = {{"input", values.baseFileName},
                   {"output", o.output.empty() ? OutputPathOf(values) : o.output},
                   {"status", StatusOf(o)}};
    if (!o.ok && !o.failure.empty())
        record["reason"] = o.failure;
    if (o.ok && !depfile.empty())
        record["depfile"] = depfile;
    if (o.ok)
        record["members"] = o.reads;
    // The first push_back turns the missing key into an array, so a sprite without figures has no
    // jpeg_error key at all.
    for (size_t view = 0; view < o.errors.size(); ++view)
        record["jpeg_error"].push_back(
            {{"view", view}, {"largest", o.errors[view].largest}, {"mean", o.errors[view].mean}});
    return record;
}

} // namespace

std::string PackReportText(const PackOptions& options, const std::vector<std::string>& depfiles,
                           const std::vector<PackOutcome>& outcomes) {
    Json sprites = Json::array();
    // These keys must match StatusOf's texts exactly, or a sprite would be counted under a key the
    // report does not read.
    std::map<std::string, size_t> counts = {
        {"packed", 0}, {"unchanged", 0}, {"failed", 0}, {"not started", 0}};
    // options.sprites must be at least as long as outcomes; depfiles may be shorter, and a missing
    // one counts as empty.
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const std::string depfile = i < depfiles.size() ? depfiles[i] : "";
        sprites.push_back(RecordOf(options.sprites[i], depfile, outcomes[i]));
        ++counts[StatusOf(outcomes[i])];
    }
    Json report = {{"sprites", sprites},
                   {"packed", counts["packed"]},
                   {"unchanged", counts["unchanged"]},
                   {"failed", counts["failed"]},
                   {"not_started", counts["not started"]}};
    // A name that is not UTF-8 is replaced, not a reason to lose the report.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool WritePackReport(const PackOptions& options, const std::vector<std::string>& depfiles,
                     const std::vector<PackOutcome>& outcomes, std::string* error) {
    const ExportResult r =
        WriteTextFile(PackReportText(options, depfiles, outcomes), options.report);
    // On success error is left untouched.
    if (r.ok())
        return true;
    *error = "cannot write the report " + options.report + ": " + ExportStatusText(r.status);
    return false;
}
