/*
 * Prints a container's header and member list, either as JSON or as aligned text. RunInfo scans
 * the container before it prints, so a failed scan leaves the output empty. Both printers work
 * from the same header and records but treat the extension's raw bytes differently: JSON needs
 * valid UTF-8, while the text form shows unprintable bytes as escapes.
 */
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/open_container.h"
#include "container/format.h"

namespace {

using Json = nlohmann::ordered_json;

const char* KindName(MemberKind kind) {
    return kind == MemberKind::Image ? "image" : "mask";
}

// Each byte as the code point of the same number (Latin-1), so any extension
// bytes give valid JSON text that says exactly which bytes they were.
std::string Latin1ToUtf8(const std::string& bytes) {
    std::string utf8;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // The top two bits go in the first byte and the low six in the second: 0xE9 becomes
            // 0xC3 0xA9. The shift binds tighter than the OR, so no brackets are needed.
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// The extension as text, with bytes that do not print shown as \xNN.
std::string PrintableText(const std::string& text) {
    std::string shown;
    // Read as unsigned, or bytes from 0x80 up could turn negative and print as eight hex digits,
    // too long for the buffer.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            shown += escape;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

void PrintJson(const TyxHeader& h, const std::vector<MemberRecord>& records, std::ostream& out) {
    const char* scale = ScaleClassName(h.flags);
    Json members = Json::array();
    for (const MemberRecord& r : records)
        members.push_back(
            {{"index", r.index}, {"view", r.view}, {"kind", KindName(r.kind)}, {"size", r.size}});
    // The ordered JSON type keeps the keys in the order given here. The extension is taken as
    // exactly 3 bytes, since it need not end in a zero and may contain one.
    const Json doc = {{"flags", h.flags},
                      {"cycles", h.cycles},
                      {"views", h.views},
                      {"x_offset", h.xOffset},
                      {"y_offset", h.yOffset},
                      {"tile_width", h.tileWidth},
                      {"tile_height", h.tileHeight},
                      {"tile_mid_x", h.tileMidX},
                      {"tile_mid_y", h.tileMidY},
                      {"extension", Latin1ToUtf8(std::string(h.extension, 3))},
                      {"mask", (h.flags & TYXF_MASK) != 0},
                      {"scale", scale ? Json(scale) : Json(nullptr)},
                      {"members", members}};
    out << doc.dump(2, ' ', true) << '\n';
}

void PrintLine(std::ostream& out, const char* label, const std::string& value) {
    char padded[16];
    // The longest label used, "tile_height", has 11 characters, so a width of 12 leaves at least
    // one space before the value.
    std::snprintf(padded, sizeof padded, "%-12s", label);
    out << padded << value << '\n';
}

void PrintText(const TyxHeader& h, const std::vector<MemberRecord>& records, std::ostream& out) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%08x", h.flags);
    const char* scale = ScaleClassName(h.flags);
    PrintLine(out, "flags", flags);
    PrintLine(out, "cycles", std::to_string(h.cycles));
    PrintLine(out, "views", std::to_string(h.views));
    PrintLine(out, "x_offset", std::to_string(h.xOffset));
    PrintLine(out, "y_offset", std::to_string(h.yOffset));
    PrintLine(out, "tile_width", std::to_string(h.tileWidth));
    PrintLine(out, "tile_height", std::to_string(h.tileHeight));
    PrintLine(out, "tile_mid_x", std::to_string(h.tileMidX));
    PrintLine(out, "tile_mid_y", std::to_string(h.tileMidY));
    PrintLine(out, "extension", PrintableText(std::string(h.extension, 3)));
    PrintLine(out, "mask", (h.flags & TYXF_MASK) ? "yes" : "no");
    // The scale name can be null, and a std::string must not be built from a null pointer.
    PrintLine(out, "scale", scale ? scale : "none");
    PrintLine(out, "members", std::to_string(records.size()));
    char row[96];
    // These column widths repeat those of the rows below; change both together.
    std::snprintf(row, sizeof row, "  %5s  %4s  %-5s  %10s\n", "index", "view", "kind", "size");
    out << row;
    for (const MemberRecord& r : records) {
        std::snprintf(row, sizeof row, "  %5d  %4d  %-5s  %10u\n", r.index, r.view,
                      KindName(r.kind), r.size);
        out << row;
    }
}

} // namespace

int RunInfo(const InfoOptions& options, std::ostream& out, std::ostream& err) {
    ContainerScan scan;
    if (!ScanContainerOrSay(options.file, &scan, err))
        return kExitFailed;
    if (options.json)
        PrintJson(scan.header, scan.records, out);
    else
        PrintText(scan.header, scan.records, out);
    return kExitOk;
}
