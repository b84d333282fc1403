/*
 * Turns a finished SpriteReport into text or JSON without checking anything itself. Both forms
 * walk the problems first and then the views, and both leave out mask codes that have no pixels.
 * The JSON form carries more, such as file names and mask sizes, and writes null where a mask or a
 * problem's view is absent.
 */
#include "cli/check_report.h"

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// "0 x120, 15 x40": the codes a mask uses, with their pixel counts.
std::string CodeList(const MaskFacts& m) {
    // An empty list doubles as the sign that no separator is needed yet; if it is still empty at
    // the end, no code had pixels.
    std::string list;
    for (int code = 0; code < 16; ++code)
        if (m.codeCounts[code])
            list += (list.empty() ? "" : ", ") + std::to_string(code) + " x" +
                    std::to_string(m.codeCounts[code]);
    return list.empty() ? "none" : list;
}

Json CodeObject(const MaskFacts& m) {
    // Starting from an explicit object makes a mask without counts print {} rather than null.
    Json codes = Json::object();
    for (int code = 0; code < 16; ++code)
        if (m.codeCounts[code])
            codes[std::to_string(code)] = m.codeCounts[code];
    return codes;
}

Json ViewJson(const ViewFacts& v) {
    Json view = {
        {"view", v.view},
        {"image", {{"file", v.imagePath}, {"width", v.image.width}, {"height", v.image.height}}}};
    // maskPath is dereferenced on the strength of mask alone, so the two must be set together.
    if (v.mask)
        view["mask"] = {{"file", *v.maskPath},
                        {"width", v.mask->width},
                        {"height", v.mask->height},
                        {"bits", v.mask->bitCount},
                        {"codes", CodeObject(*v.mask)}};
    else
        view["mask"] = nullptr;
    return view;
}

} // namespace

void PrintCheckText(const SpriteReport& report, std::ostream& out) {
    const size_t n = report.problems.size();
    // The heading reads "no problems", "1 problem" or "2 problems".
    out << report.subject << ": "
        << (n == 0 ? std::string("no problems")
                   : std::to_string(n) + (n == 1 ? " problem" : " problems"))
        << '\n';
    for (const Problem& p : report.problems)
        out << "  " << p.text << " [" << p.code << "]\n";
    for (const ViewFacts& v : report.views) {
        out << "  view " << v.view << ": " << v.image.width << "x" << v.image.height;
        // A mask that is present but unreadable or not 4-bit matches neither branch, so its line
        // ends after the image size.
        if (v.mask && v.mask->bitCount == 4 && v.mask->readable)
            out << ", mask codes " << CodeList(*v.mask);
        else if (!v.mask)
            out << ", no mask";
        out << '\n';
    }
}

void PrintCheckJson(const SpriteReport& report, std::ostream& out) {
    // Explicit arrays keep an empty list as [] instead of null.
    Json problems = Json::array();
    // A negative view number becomes null, so readers never meet it as an index.
    for (const Problem& p : report.problems)
        problems.push_back({{"code", p.code},
                            {"view", p.view < 0 ? Json(nullptr) : Json(p.view)},
                            {"text", p.text}});
    Json views = Json::array();
    for (const ViewFacts& v : report.views)
        views.push_back(ViewJson(v));
    const Json doc = {{"subject", report.subject},
                      {"clean", report.clean()},
                      {"cycles", report.cycles},
                      {"problems", problems},
                      {"views", views}};
    // File names may hold bytes that are not UTF-8. The replace handler substitutes those, where
    // the default one would throw; valid non-ASCII text is written unescaped.
    out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}
