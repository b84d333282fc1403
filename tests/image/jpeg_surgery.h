// JPEG files damaged on purpose, and what libjpeg itself says of them: the
// fixtures of the damage and size tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tests/fixtures/fixtures.h"

namespace surgery {

using fixtures::Bytes;

// libjpeg's own decode of the whole file (jpeg_mem_src, default settings):
// the warning codes it gave, in order, and whether it ended in an error.
struct LibjpegReport {
    std::vector<int> warnings;
    bool failed = false;
};
LibjpegReport ReportOf(const Bytes& jpeg);

// Offset of the `nth` marker `code` (its 0xFF byte) among the file's
// segments, walking header segments by their lengths and scans to the marker
// that ends them; nullopt when there is none.
std::optional<size_t> FindMarker(const Bytes& jpeg, uint8_t code, int nth = 0);

// The entropy-coded bytes of the `nth` scan: [begin, end).
struct Span {
    size_t begin = 0;
    size_t end = 0;
};
Span ScanData(const Bytes& jpeg, int nth = 0);

// The file with the frame header's height and width replaced.
Bytes WithFrameSize(Bytes jpeg, uint16_t width, uint16_t height);

// The first copy, made by `damage(copy, offset)` for each offset of `where`
// in turn, for which libjpeg warns exactly `warnings` (each code once or more,
// in that order) and ends without an error; nullopt when no offset gives it.
std::optional<Bytes> FirstDamage(const Bytes& jpeg, Span where,
                                 const std::function<void(Bytes&, size_t)>& damage,
                                 const std::vector<int>& warnings);

// Distinct warning codes of a report, in order of their first appearance.
std::vector<int> DistinctWarnings(const LibjpegReport& report);

} // namespace surgery
