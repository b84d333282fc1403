#include "cli/pack_one.h"

#include <cstring>

#include "cli/pack_diagnosis.h"
#include "cli/sprite_sources.h"
#include "platform/file.h"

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

// The image named is a PNG file, by its first bytes (its name's extension
// plays no part in packing).
bool NamesAPng(const std::string& image) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ScopedFile file(FileOpenRead(image.c_str(), FileSharing::Unlocked));
    uint8_t head[8] = {};
    uint32_t got = 0;
    return file.valid() && FileRead(file.get(), head, sizeof head, &got) && got == sizeof head &&
           std::memcmp(head, kSignature, sizeof head) == 0;
}

// After the reason a pack failed, what to do when the image named was a PNG.
std::string PngAdvice(const std::string& image) {
    if (!NamesAPng(image))
        return {};
    return "\n" + image +
           " is a PNG file, and PNG is not a member format: a sprite's members are JPEG strips "
           "and 4-bit BMP masks. Save the strip as a JPEG file (and its mask as a 4-bit BMP) "
           "and pack that";
}

} // namespace

PackOutcome PackOne(const CreateValues& values, bool checkFirst) {
    return PackOne(values, checkFirst ? PackCheck::Refuse : PackCheck::Off);
}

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
        outcome.warnings = WarningLines(report);
    }
    args.memberRead = [&](const std::string& path) { outcome.reads.push_back(path); };
    PackFault fault;
    args.fault = &fault;
    result = CallPackTyx(args);
    if (result != S_OK) {
        outcome.reads.clear();
        outcome.failure = CreateFailureText(args.outputPath, result) + "\n" +
                          DescribePackFailure(args, result, fault) + PngAdvice(values.baseFileName);
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
