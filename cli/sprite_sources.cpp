/*
 * Builds a checked SpriteReport from either of two sources. CheckSourceArt works out the member
 * paths a pack would read and inspects those files in place. CheckContainer scans a packed file
 * with a visitor that copies each needed record to a temporary file, inspects it and keeps the
 * facts by view; the header, the record count and trailing data are judged once the scan is over.
 * Both end in CheckViews, unless composing the paths or scanning fails, which leaves a report with
 * that single problem.
 */
#include "cli/sprite_sources.h"

#include <cctype>
#include <map>

#include "cli/open_container.h"
#include "container/fault_text.h"
#include "container/format.h"
#include "container/inflation_limit.h"
#include "container/temp_file_remover.h"
#include "container/temp_name.h"

namespace {

void Add(SpriteReport& r, const char* code, const std::string& text) {
    r.problems.push_back({code, -1, text});
}

// Counts how many scale flags are set. CheckHeader wants exactly one, so 0 and 2 are both
// reported.
int ScaleBits(uint32_t flags) {
    int bits = 0;
    for (uint32_t scale : ScaleFlags)
        bits += (flags & scale) != 0;
    return bits;
}

// Each field is judged by itself, so one header can add several problems.
void CheckHeader(SpriteReport& r, const std::string& path, const TyxHeader& h) {
    const std::string at = path + ": the header's ";
    if (h.views < 1 || h.views > kTyxMaxViews)
        Add(r, "header-views", at + "view count " + std::to_string(h.views) + " is not 1 to 8");
    if (h.cycles < 1)
        Add(r, "header-cycles", at + "cycle count " + std::to_string(h.cycles) + " is below 1");
    if (ScaleBits(h.flags) != 1)
        Add(r, "header-scale",
            at + "flags hold " + std::to_string(ScaleBits(h.flags)) + " scale classes, not one");
    // Collects the mask flag and the scale flags; a bit of the header's flags outside this set is
    // reported.
    uint32_t known = TYXF_MASK;
    for (uint32_t scale : ScaleFlags)
        known |= scale;
    if (h.flags & ~known)
        Add(r, "header-flags", at + "flags have bits no packer sets");
    // The cast matters because isalnum is undefined for a negative char. One bad character is
    // enough, so the loop stops there and the problem is added once.
    for (char c : h.extension)
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            Add(r, "header-extension", at + "member extension is not three letters or digits");
            break;
        }
}

// Records a packer writes for this header: one view, or all eight for a
// count from 2 to 8; an image each, and a mask after it with masks.
int ExpectedRecords(const TyxHeader& h) {
    // A header with 5 views and masks expects 8 * 2 = 16 records, one with a single view and no
    // masks expects 1. Counts out of range still give a usable number: 0 is taken as one view and
    // 12 as eight.
    const int views = h.views <= 1 ? 1 : kTyxMaxViews;
    return views * ((h.flags & TYXF_MASK) ? 2 : 1);
}

std::string RecordLabel(const std::string& path, const MemberRecord& r) {
    return path + " view " + std::to_string(r.view) +
           (r.kind == MemberKind::Image ? " image" : " mask") + " (record " +
           std::to_string(r.index) + ")";
}

// Copies the record out to a temporary file of its kind and inspects that.
ContainerStatus InspectRecord(InflatingReader& bytes, const MemberRecord& r,
                              const std::string& label, ViewFacts& v) {
    char temp[kPathLimit];
    if (!MakeTempName(temp, r.kind == MemberKind::Image ? ".JPG" : ".BMP"))
        return ContainerStatus{ContainerFault::NoTempName, 0};
    // Set up before the copy, so that a copy that stops halfway is covered as well as one that
    // succeeds.
    TempFileRemover remover(temp);
    const ContainerStatus copied = CopyRecordToFile(bytes, r, temp);
    if (!copied.ok())
        return copied;
    if (r.kind == MemberKind::Image) {
        v.image = InspectImage(temp);
        // The label replaces the temporary file's name, which would mean nothing to a reader of
        // the report.
        v.imagePath = label;
    } else {
        v.mask = InspectMask(temp);
        v.maskPath = label;
    }
    return {};
}

// `got` counts the records the scan took completely. With 16 expected, 18 are told as 2 after the
// last member.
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

// What follows the member records: ignored by every reader, but not what a
// packer writes.
void CheckTrailingBytes(SpriteReport& r, const std::string& path, const ContainerScan& scan) {
    if (scan.dataAfterRecords)
        Add(r, "data-after-records",
            path + " holds inflated data after the last member record the header allows");
    if (scan.bytesAfterStream)
        Add(r, "bytes-after-stream", path + " goes on after the end of its compressed stream");
}

} // namespace

bool ComposeSourceMembers(const CreateValues& values, std::vector<MemberName>* members) {
    PackTyxArgs args;
    if (MakePackTyxArgs(values, &args) != S_OK)
        return false;
    // A separate copy, because CorrectGeometry may change it: the member names follow the
    // corrected flags and view count, while the paths still come from `args`.
    SpriteGeometry geometry = args;
    if (CorrectGeometry(&geometry) != S_OK)
        return false;
    return ComposeMemberNames(args.basePath.c_str(), args.extension.c_str(), geometry.flags,
                              geometry.views, args.maskPath ? args.maskPath->c_str() : nullptr,
                              members) == S_OK;
}

SpriteReport CheckSourceArt(const CreateValues& values) {
    SpriteReport report;
    report.subject = values.baseFileName;
    report.cycles = values.numberCycles;
    std::vector<MemberName> members;
    if (!ComposeSourceMembers(values, &members)) {
        Add(report, "path-too-long",
            values.baseFileName + ": a member or output path would be longer than 259 characters");
        return report;
    }
    report.views = InspectMembers(members);
    CheckViews(report);
    return report;
}

// One pass: each record the header needs is copied to a temporary file and
// inspected as it is inflated, so nothing else of the container is kept.
SpriteReport CheckContainer(const std::string& path) {
    SpriteReport report;
    report.subject = path;
    ContainerScan scan; // its header is read before the first record comes
    std::map<int, ViewFacts> byView;
    std::string uncopied;
    uint64_t spent = 0; // on temporary files, against the cap
    auto inspect = [&](const MemberRecord& r, InflatingReader& bytes) {
        // The bytes of an extra record must still be consumed, or the scan would read the next
        // length from the middle of this one.
        if (r.index >= ExpectedRecords(scan.header))
            return PassOverRecord(bytes, r); // counted as extra below
        // The announced size is added before a byte is copied, so a record that would pass the cap
        // is never written out. The sum runs over all records, and its 64 bits keep 32-bit sizes
        // from wrapping it.
        spent += r.size;
        if (spent > MaxInflatedBytes())
            return ContainerStatus{ContainerFault::InflatedTooLarge, 0};
        ViewFacts& v = byView[r.view];
        v.view = r.view;
        const ContainerStatus status = InspectRecord(bytes, r, RecordLabel(path, r), v);
        // These faults concern the temporary file and not the container, so they leave a text of
        // their own for the failure branch after the scan.
        if (status.fault == ContainerFault::NoTempName ||
            status.fault == ContainerFault::MemberFileUnmade ||
            status.fault == ContainerFault::MemberFileWrite)
            uncopied = RecordLabel(path, r) + " cannot be copied out to a temporary file";
        return status;
    };
    std::string error;
    // Text in `uncopied` means that the temporary file was at fault; without it the scan's own
    // error is reported.
    if (!ScanContainerFile(path, &scan, &error, inspect, ExtraRecords::List)) {
        if (uncopied.empty())
            Add(report, "container-unreadable", error);
        else
            Add(report, "member-unextracted", uncopied);
        return report;
    }
    const TyxHeader& h = scan.header;
    report.cycles = h.cycles;
    CheckHeader(report, path, h);
    CheckRecordCount(report, path, scan.records.size(), ExpectedRecords(h));
    CheckTrailingBytes(report, path, scan);
    // The map hands the views over in rising order, and CheckViews measures the others against the
    // first that decoded.
    for (auto& [view, facts] : byView)
        report.views.push_back(std::move(facts));
    CheckViews(report);
    return report;
}
