/*
 * Packs or checks a sprite's files with options given from Python. The options become
 * CreateValues, the work on the files runs with the GIL released, and its outcome is turned into
 * warnings, Problem objects or a TyxFailure once the GIL is back. Check goes one of three ways: a
 * container is told by its extension, an existing art source goes to CheckArt, and the rest is
 * checked as member files.
 */
#include "python/src/file_packing.h"

#include <cctype>

#include "cli/pack_batch.h"
#include "cli/pack_values.h"
#include "cli/sprite_sources.h"
#include "container/create_paths.h"
#include "import/art_sources.h"
#include "platform/split_path.h"
#include "python/src/art_binding.h"
#include "python/src/failures.h"
#include "python/src/look_options.h"

namespace py = pybind11;

namespace {

// The values tyxtool pack makes of its options.
CreateValues CreateValuesOf(const std::string& image, const PackFileOptions& o) {
    if (o.views != 1 && o.views != 8)
        throw py::value_error("views is 1 or 8, got " + std::to_string(o.views));
    // Called only for its ValueError on an unknown name; the index is dropped and the name itself
    // is passed on below.
    ScaleIndexOf(o.scale);
    PackValueText text;
    text.values.baseFileName = image;
    text.values.outputFile = o.output.value_or("");
    text.values.maskFile = o.maskFile.value_or("");
    text.values.numberCycles = o.cycles;
    // Assigns just the SpritePlacement base of the values, all its fields at once, and leaves the
    // others as set above.
    static_cast<SpritePlacement&>(text.values) = o.placement;
    text.scale = o.scale;
    text.views = o.views;
    text.noMask = !o.mask;
    return text.Finish();
}

// Goes by the name alone, in either case, so "A.TYX" counts and the file need not exist.
bool NamesContainer(const std::string& path) {
    std::string ext = SplitPath(path).ext;
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".tyx";
}

// tyxtool pack prints "warning: SPRITE: TEXT [code]" a line; each line
// without its "warning: " is one Python warning.
void IssueWarnings(const std::string& lines) {
    static const std::string kLead = "warning: ";
    py::object category = py::module_::import("tyx._types").attr("CheckWarning");
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        std::string line = lines.substr(start, end - start);
        // rfind from position 0 can match only at the start, so this tests for a prefix without
        // searching the line.
        if (line.rfind(kLead, 0) == 0)
            line.erase(0, kLead.size());
        // A nonzero result means the caller's warning filters made an exception of it; it is
        // passed on and the lines after it are not issued.
        if (!line.empty() && PyErr_WarnEx(category.ptr(), line.c_str(), 1) != 0)
            throw py::error_already_set();
        start = end + 1;
    }
}

py::list ProblemsOf(const SpriteReport& report) {
    py::object problemType = py::module_::import("tyx._types").attr("Problem");
    py::list problems;
    // A negative view number reaches Python as None.
    for (const Problem& p : report.problems)
        problems.append(
            problemType(p.code, p.view < 0 ? py::object(py::none()) : py::int_(p.view), p.text));
    return problems;
}

} // namespace

PackCheck PackCheckOf(const py::handle& check) {
    // Only real bools match: the numbers 1 and 0 fall through to the ValueError, as does an
    // unknown word.
    if (py::isinstance<py::bool_>(check))
        return check.cast<bool>() ? PackCheck::Refuse : PackCheck::Off;
    if (py::isinstance<py::str>(check)) {
        const std::string mode = check.cast<std::string>();
        if (mode == "warn")
            return PackCheck::Warn;
        if (mode == "refuse")
            return PackCheck::Refuse;
        if (mode == "off")
            return PackCheck::Off;
    }
    throw py::value_error("check is 'warn', 'refuse' or 'off', got " +
                          py::repr(check).cast<std::string>());
}

std::string PackFiles(const std::string& image, const PackFileOptions& options, PackCheck check) {
    PackOptions batch;
    batch.sprites.push_back(CreateValuesOf(image, options));
    batch.check = check;
    batch.art = options.art;
    PackOutcome outcome;
    {
        py::gil_scoped_release unlocked;
        outcome = PackBatchSprite(batch, 0, std::string());
    }
    if (!outcome.ok)
        throw TyxFailure("PackFailed", outcome.failure, outcome.output, outcome.failure);
    // The pack has succeeded by now, so a warning turned into an exception costs the caller the
    // returned path, not the pack.
    IssueWarnings(outcome.warnings);
    return outcome.output;
}

py::object Check(const std::string& path, const PackFileOptions& options) {
    const bool container = NamesContainer(path);
    // The options are not read for a container, so a wrong views or scale raises only for other
    // paths.
    const CreateValues values = container ? CreateValues{} : CreateValuesOf(path, options);
    if (!container && IsExistingArt(path))
        return CheckArt(values, options.art);
    SpriteReport report;
    {
        py::gil_scoped_release unlocked;
        report = container ? CheckContainer(path) : CheckSourceArt(values);
    }
    return ProblemsOf(report);
}
