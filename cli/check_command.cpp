/*
 * Checks one sprite and gives the exit status: existing art goes to RunArtCheck, a path ending in
 * .tyx to CheckContainer, and other paths to CheckSourceArt, the last two sharing one report
 * printed as text or JSON.
 */
#include <ostream>

#include "cli/art_check.h"
#include "cli/check_report.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/sprite_sources.h"
#include "import/art_sources.h"

namespace {

bool NamesContainer(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string ending = path.substr(path.size() - 4);
    // Folds A to Z without the locale, so "HERO.TYX" also counts as a container.
    for (char& c : ending)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ending == ".tyx";
}

} // namespace

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err) {
    if (IsExistingArt(options.values.baseFileName))
        return RunArtCheck(options, out, err);
    const SpriteReport report = NamesContainer(options.values.baseFileName)
                                    ? CheckContainer(options.values.baseFileName)
                                    : CheckSourceArt(options.values);
    if (options.json)
        PrintCheckJson(report, out);
    else
        PrintCheckText(report, out);
    return report.clean() ? kExitOk : kExitFailed;
}
