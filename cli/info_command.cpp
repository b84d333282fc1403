#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/open_container.h"
#include "container/format.h"

namespace {

// The scale's name when exactly one scale bit is set, else null.
const char* ScaleName(uint32_t flags) {
    switch (flags & (TYXF_CLOSEUP | TYXF_INDOORS | TYXF_OUTDOORS | TYXF_AREA)) {
    case TYXF_CLOSEUP:
        return "closeup";
    case TYXF_INDOORS:
        return "indoors";
    case TYXF_OUTDOORS:
        return "outdoors";
    case TYXF_AREA:
        return "area";
    default:
        return nullptr;
    }
}

const char* KindName(MemberKind kind) {
    return kind == MemberKind::Image ? "image" : "mask";
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// The extension as text, with bytes that do not print shown as \xNN.
std::string PrintableText(const std::string& text) {
    std::string shown;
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
    const char* scale = ScaleName(h.flags);
    out << "{\n"
        << "  \"flags\": " << h.flags << ",\n"
        << "  \"cycles\": " << h.cycles << ",\n"
        << "  \"views\": " << h.views << ",\n"
        << "  \"x_offset\": " << h.xOffset << ",\n"
        << "  \"y_offset\": " << h.yOffset << ",\n"
        << "  \"tile_width\": " << h.tileWidth << ",\n"
        << "  \"tile_height\": " << h.tileHeight << ",\n"
        << "  \"tile_mid_x\": " << h.tileMidX << ",\n"
        << "  \"tile_mid_y\": " << h.tileMidY << ",\n"
        << "  \"extension\": " << JsonString(std::string(h.extension, 3)) << ",\n"
        << "  \"mask\": " << ((h.flags & TYXF_MASK) ? "true" : "false") << ",\n"
        << "  \"scale\": " << (scale ? JsonString(scale) : "null") << ",\n"
        << "  \"members\": [";
    for (size_t i = 0; i < records.size(); ++i) {
        const MemberRecord& r = records[i];
        out << (i ? ",\n" : "\n") << "    {\"index\": " << r.index << ", \"view\": " << r.view
            << ", \"kind\": \"" << KindName(r.kind) << "\", \"size\": " << r.size << "}";
    }
    out << (records.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

void PrintLine(std::ostream& out, const char* label, const std::string& value) {
    char padded[16];
    std::snprintf(padded, sizeof padded, "%-12s", label);
    out << padded << value << '\n';
}

void PrintText(const TyxHeader& h, const std::vector<MemberRecord>& records, std::ostream& out) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%08x", h.flags);
    const char* scale = ScaleName(h.flags);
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
    PrintLine(out, "scale", scale ? scale : "none");
    PrintLine(out, "members", std::to_string(records.size()));
    char row[96];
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
    InflatedContainer container;
    std::vector<MemberRecord> records;
    std::string error;
    if (!OpenContainer(options.file, &container, &records, &error)) {
        err << error << '\n';
        return kExitFailed;
    }
    if (options.json)
        PrintJson(container.header(), records, out);
    else
        PrintText(container.header(), records, out);
    return kExitOk;
}
