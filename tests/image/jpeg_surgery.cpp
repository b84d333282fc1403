/*
 * Runs JPEG bytes through libjpeg to collect its warnings, and finds or edits the places in those
 * bytes where damage can be done. Marker lookups share one walk over the segments, which the frame
 * size edit and the scan search both rely on. The damage search edits a fresh copy, decodes it in
 * full and compares the distinct warnings, so it costs one whole decode for each offset tried.
 */
#include "tests/image/jpeg_surgery.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace surgery {

namespace {

// base must stay the first member: libjpeg hands back only the jpeg_error_mgr pointer, and the
// handlers cast it to Recorder.
struct Recorder {
    jpeg_error_mgr base;
    jmp_buf escape;
    LibjpegReport* report;
};

[[noreturn]] void Escape(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Recorder*>(info->err)->escape, 1);
}

void Record(j_common_ptr info, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped here.
    if (level == -1)
        reinterpret_cast<Recorder*>(info->err)->report->warnings.push_back(info->err->msg_code);
}

// Only trivially destructible locals between the setjmp and a longjmp.
bool DecodeAll(jpeg_decompress_struct& info, Recorder& recorder, const Bytes& jpeg,
               std::vector<uint8_t>& row) {
    // Escape lands here with 1 after a fatal error. The row buffer belongs to the caller because
    // longjmp would skip its destructor.
    if (setjmp(recorder.escape))
        return false;
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row.resize(static_cast<size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows = row.data();
        jpeg_read_scanlines(&info, &rows, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

uint16_t U16At(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b.at(at) << 8 | b.at(at + 1));
}

bool IsRestart(uint8_t code) {
    return code >= 0xD0 && code <= 0xD7;
}

// First marker after entropy-coded bytes starting at `from` (stuffed zeros
// and restart markers belong to the scan).
size_t EndOfScan(const Bytes& b, size_t from) {
    for (size_t i = from; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] != 0x00 && b[i + 1] != 0xFF && !IsRestart(b[i + 1]))
            return i;
    return b.size();
}

// Calls `visit(offset, code)` for each marker until it returns true.
std::optional<size_t> WalkMarkers(const Bytes& b,
                                  const std::function<bool(size_t, uint8_t)>& visit) {
    size_t at = 2; // after SOI
    while (at + 3 < b.size() && b[at] == 0xFF) {
        uint8_t code = b[at + 1];
        if (visit(at, code))
            return at;
        if (code == 0xD9)
            break;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 2 + 2 + 16 = 20.
        size_t next = at + 2 + U16At(b, at + 2);
        at = code == 0xDA ? EndOfScan(b, next) : next;
    }
    return std::nullopt;
}

} // namespace

LibjpegReport ReportOf(const Bytes& jpeg) {
    LibjpegReport report;
    jpeg_decompress_struct info;
    Recorder recorder;
    recorder.report = &report;
    info.err = jpeg_std_error(&recorder.base);
    // jpeg_std_error fills in the whole base, so the two handlers must be set after it.
    recorder.base.error_exit = Escape;
    recorder.base.emit_message = Record;
    jpeg_create_decompress(&info);
    std::vector<uint8_t> row;
    report.failed = !DecodeAll(info, recorder, jpeg, row);
    jpeg_destroy_decompress(&info);
    return report;
}

std::vector<int> DistinctWarnings(const LibjpegReport& report) {
    std::vector<int> codes;
    for (int code : report.warnings)
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    return codes;
}

std::optional<size_t> FindMarker(const Bytes& jpeg, uint8_t code, int nth) {
    // nth drops only on a matching code: with nth 1 the first match leaves 0 and the second stops
    // the walk.
    return WalkMarkers(jpeg, [&](size_t, uint8_t c) { return c == code && nth-- == 0; });
}

Span ScanData(const Bytes& jpeg, int nth) {
    std::optional<size_t> sos = FindMarker(jpeg, 0xDA, nth);
    if (!sos)
        throw std::runtime_error("no such scan");
    size_t begin = *sos + 2 + U16At(jpeg, *sos + 2);
    return {begin, EndOfScan(jpeg, begin)};
}

Bytes WithFrameSize(Bytes jpeg, uint16_t width, uint16_t height) {
    std::optional<size_t> sof = WalkMarkers(jpeg, [](size_t, uint8_t c) {
        // C4, C8 and CC lie within the range of frame headers but mark Huffman tables, a reserved
        // code and arithmetic conditioning.
        return c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
    });
    if (!sof)
        throw std::runtime_error("no frame header");
    // After the marker (2 bytes), the length (2) and the precision (1) come height and then width,
    // high byte first.
    jpeg[*sof + 5] = static_cast<uint8_t>(height >> 8);
    jpeg[*sof + 6] = static_cast<uint8_t>(height);
    jpeg[*sof + 7] = static_cast<uint8_t>(width >> 8);
    jpeg[*sof + 8] = static_cast<uint8_t>(width);
    return jpeg;
}

std::optional<Bytes> FirstDamage(const Bytes& jpeg, Span where,
                                 const std::function<void(Bytes&, size_t)>& damage,
                                 const std::vector<int>& warnings) {
    for (size_t at = where.begin; at < where.end; ++at) {
        Bytes copy = jpeg;
        damage(copy, at);
        LibjpegReport report = ReportOf(copy);
        if (!report.failed && DistinctWarnings(report) == warnings)
            return copy;
    }
    return std::nullopt;
}

} // namespace surgery
