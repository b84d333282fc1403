#include "cli/sprite_sources.h"

#include <cctype>
#include <map>

#include "cli/container_words.h"
#include "cli/open_container.h"
#include "container/format.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"

namespace {

void Add(SpriteReport& r, const char* code, const std::string& text) {
    r.problems.push_back({code, -1, text});
}

int ScaleBits(uint32_t flags) {
    int bits = 0;
    for (uint32_t scale : ScaleFlags)
        bits += (flags & scale) != 0;
    return bits;
}

void CheckHeader(SpriteReport& r, const std::string& path, const TyxHeader& h) {
    const std::string at = path + ": the header's ";
    if (h.views < 1 || h.views > kTyxMaxViews)
        Add(r, "header-views", at + "view count " + std::to_string(h.views) + " is not 1 to 8");
    if (h.cycles < 1)
        Add(r, "header-cycles", at + "cycle count " + std::to_string(h.cycles) + " is below 1");
    if (ScaleBits(h.flags) != 1)
        Add(r, "header-scale",
            at + "flags hold " + std::to_string(ScaleBits(h.flags)) + " scale classes, not one");
    uint32_t known = TYXF_MASK;
    for (uint32_t scale : ScaleFlags)
        known |= scale;
    if (h.flags & ~known)
        Add(r, "header-flags", at + "flags have bits no packer sets");
    for (char c : h.extension)
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            Add(r, "header-extension", at + "member extension is not three letters or digits");
            break;
        }
}

// Records a packer writes for this header: one view, or all eight for a
// count from 2 to 8; an image each, and a mask after it with masks.
int ExpectedRecords(const TyxHeader& h) {
    const int views = h.views <= 1 ? 1 : kTyxMaxViews;
    return views * ((h.flags & TYXF_MASK) ? 2 : 1);
}

std::string RecordLabel(const std::string& path, const MemberRecord& r) {
    return path + " view " + std::to_string(r.view) +
           (r.kind == MemberKind::Image ? " image" : " mask") + " (record " +
           std::to_string(r.index) + ")";
}

// Copies the record out to a temporary file of its kind and inspects that.
bool InspectRecord(const InflatedContainer& c, const MemberRecord& r, const std::string& label,
                   ViewFacts& v) {
    char temp[kPathLimit];
    if (!FileSeek(c.file(), r.offset) ||
        !MakeTempName(temp, r.kind == MemberKind::Image ? ".JPG" : ".BMP"))
        return false;
    TempFileRemover remover(temp);
    if (!c.ExtractNext(temp).ok())
        return false;
    if (r.kind == MemberKind::Image) {
        v.image = InspectImage(temp);
        v.imagePath = label;
    } else {
        v.mask = InspectMask(temp);
        v.maskPath = label;
    }
    return true;
}

void CheckRecordCount(SpriteReport& r, const std::string& path, size_t got, int expected) {
    if (static_cast<int>(got) < expected)
        Add(r, "records-missing",
            path + " holds " + std::to_string(got) + " member records, " +
                std::to_string(expected) + " expected");
    else if (static_cast<int>(got) > expected)
        Add(r, "records-after-end",
            path + " holds " + std::to_string(got - expected) +
                " member records after the last member");
}

// The member names pack composes for these values; false when a path would
// not fit the path limit.
bool SourceMembers(const CreateValues& values, std::vector<MemberName>* members) {
    PackTyxArgs args;
    if (MakePackTyxArgs(values, &args) != S_OK)
        return false;
    SpriteGeometry geometry = args;
    if (CorrectGeometry(&geometry) != S_OK)
        return false;
    return ComposeMemberNames(args.basePath.c_str(), args.extension.c_str(), geometry.flags,
                              geometry.views, args.maskPath ? args.maskPath->c_str() : nullptr,
                              members) == S_OK;
}

} // namespace

SpriteReport CheckSourceArt(const CreateValues& values) {
    SpriteReport report;
    report.subject = values.baseFileName;
    report.cycles = values.numberCycles;
    std::vector<MemberName> members;
    if (!SourceMembers(values, &members)) {
        Add(report, "path-too-long",
            values.baseFileName + ": a member or output path would be longer than 259 characters");
        return report;
    }
    report.views = InspectMembers(members);
    CheckViews(report);
    return report;
}

SpriteReport CheckContainer(const std::string& path) {
    SpriteReport report;
    report.subject = path;
    InflatedContainer container;
    std::vector<MemberRecord> records;
    std::string error;
    if (!OpenContainer(path, &container, &records, &error, ExtraRecords::List)) {
        Add(report, "container-unreadable", error);
        return report;
    }
    const TyxHeader& h = container.header();
    report.cycles = h.cycles;
    CheckHeader(report, path, h);
    const int expected = ExpectedRecords(h);
    CheckRecordCount(report, path, records.size(), expected);
    std::map<int, ViewFacts> byView;
    for (const MemberRecord& r : records) {
        if (r.index >= expected)
            break;
        ViewFacts& v = byView[r.view];
        v.view = r.view;
        if (!InspectRecord(container, r, RecordLabel(path, r), v)) {
            Add(report, "member-unextracted",
                RecordLabel(path, r) + " cannot be copied out to a temporary file");
            return report;
        }
    }
    for (auto& [view, facts] : byView)
        report.views.push_back(std::move(facts));
    CheckViews(report);
    return report;
}
