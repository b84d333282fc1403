/*
 * Takes one sprite through up to three stages: making the pack arguments, checking the source art,
 * and packing. A stage that fails writes its reason into the outcome and returns, so ok becomes
 * true only after the last one. The outcome is filled along the way, so a failed one can still
 * carry the output path and the check's warnings.
 */
#include "cli/pack_one.h"

#include "cli/pack_diagnosis.h"
#include "cli/sprite_sources.h"

namespace {

std::string ProblemLines(const SpriteReport& report) {
    std::string lines = report.subject + " was not packed: check found " +
                        std::to_string(report.problems.size()) +
                        (report.problems.size() == 1 ? " problem" : " problems");
    for (const Problem& p : report.problems)
        lines += "\n  " + p.text + " [" + p.code + "]";
    return lines;
}

// Each problem a line of its own, for a sprite packed all the same.
std::string WarningLines(const SpriteReport& report) {
    std::string lines;
    for (const Problem& p : report.problems)
        lines += "warning: " + report.subject + ": " + p.text + " [" + p.code + "]\n";
    return lines;
}

} // namespace

PackOutcome PackOne(const CreateValues& values, bool checkFirst) {
    return PackOne(values, checkFirst ? PackCheck::Refuse : PackCheck::Off);
}

// The result of MakePackTyxArgs is not looked at: refused values give whatever path was filled in
// by then, the same one PackOne puts in its outcome.
std::string OutputPathOf(const CreateValues& values) {
    PackTyxArgs args;
    MakePackTyxArgs(values, &args);
    return args.outputPath;
}

PackOutcome PackOne(const CreateValues& values, PackCheck check) {
    PackOutcome outcome;
    PackTyxArgs args;
    TyxResult result = MakePackTyxArgs(values, &args);
    outcome.output = args.outputPath;
    if (result != S_OK) {
        outcome.failure =
            CreateFailureText(args.outputPath, result) + "\n" + DescribeRefusedValues(values);
        return outcome;
    }
    if (check != PackCheck::Off) {
        const SpriteReport report = CheckSourceArt(values);
        if (!report.clean() && check == PackCheck::Refuse) {
            outcome.failure = ProblemLines(report);
            return outcome;
        }
        // A report without problems gives an empty string here.
        outcome.warnings = WarningLines(report);
    }
    args.memberRead = [&](const std::string& path) { outcome.reads.push_back(path); };
    PackFault fault;
    args.fault = &fault;
    result = CallPackTyx(args);
    if (result != S_OK) {
        // The callback may have recorded members before the failure; a failed outcome lists none.
        outcome.reads.clear();
        outcome.failure = CreateFailureText(args.outputPath, result) + "\n" +
                          DescribePackFailure(args, result, fault);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
