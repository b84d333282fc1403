/*
 * Builds the art's members, holds their errors against an optional limit and reports the outcome
 * as JSON or text. A failed build writes only to err; once the members exist, the report goes to
 * out even when the limit is exceeded, and the exit code carries the verdict.
 */
#include "cli/art_check.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/exit_codes.h"

namespace {

// The frame size comes from the first view, so there must be at least one. A view's width spans
// all its cycles: 2048 over 8 cycles gives 256.
void PrintJson(const ArtMembers& members, const std::string& over, std::ostream& out) {
    nlohmann::json views = nlohmann::json::array();
    for (const ViewMembers& v : members.views)
        views.push_back({{"largest_error", v.error.largest}, {"mean_error", v.error.mean}});
    nlohmann::json doc = {{"name", members.name},
                          {"cycles", members.cycles},
                          {"frame_width", members.views.front().width / members.cycles},
                          {"frame_height", members.views.front().height},
                          {"files", members.reads},
                          {"views", views}};
    if (!over.empty())
        doc["problem"] = over;
    out << doc.dump(2) << '\n';
}

} // namespace

int RunArtCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    ArtMembers members;
    std::string failure;
    if (!MakeArtMembers(options.values, options.art, &members, &failure)) {
        err << failure << '\n';
        return kExitFailed;
    }
    // Empty means within the limit, or no limit given; a limit of zero still counts as one.
    const std::string over =
        options.art.maxError ? ErrorOverLimit(members, *options.art.maxError) : std::string();
    if (options.json) {
        PrintJson(members, over, out);
    } else {
        out << members.name << ": " << members.views.size()
            << (members.views.size() == 1 ? " view" : " views") << " of " << members.cycles
            << " cycles, frames " << members.views.front().width / members.cycles << "x"
            << members.views.front().height << '\n'
            << ErrorFigures(members);
        if (!over.empty())
            out << over << '\n';
    }
    return over.empty() ? kExitOk : kExitFailed;
}
