// Writing a 4096 x 4096 rendered sprite as PNG, against writing the same
// pixels as a plain 24-bit BMP.
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "bench/sprite_data.h"
#include "export/frame_render.h"
#include "export/output_files.h"

namespace {

constexpr int kSide = 4096;

// One frame of a sprite-shaped mask over the grid, rendered once.
const RgbaFrame& Picture() {
    // The static makes the first call render and later calls return the same frame. The request
    // only borrows the image, mask rows and mask, so these locals must stay alive until
    // RenderFrame returns.
    static const RgbaFrame frame = [] {
        const Bytes image = Rgb565Strip(kSide, kSide, kSide * 2, 3);
        const Bytes maskRows = PackMaskRows(kSide, kSide, SpriteMaskCodes(kSide, kSide, 1));
        const MaskSource mask{maskRows.data(), maskRows.size(), kSide, kSide, 4};
        FrameRequest request;
        request.image = {image.data(), kSide, kSide, kSide * 2};
        request.mask = &mask;
        request.colors[0] = 0x2040C0;
        RgbaFrame out;
        RenderFrame(request, out);
        return out;
    }();
    return frame;
}

// Appends the low byte first, as BMP headers need: 54 becomes 54, 0, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The plainest BMP writer: headers, then each row bottom-up as BGR, padded.
bool WriteBmp24(const RgbaFrame& frame, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16, while
    // 4096 pixels fill 12288 exactly.
    const uint32_t stride = (3 * frame.width + 3) / 4 * 4, bytes = stride * frame.height;
    std::vector<uint8_t> h = {'B', 'M'};
    PutU32(h, 54 + bytes);
    PutU32(h, 0);
    // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header whose
    // size comes next.
    PutU32(h, 54);
    PutU32(h, 40);
    PutU32(h, frame.width);
    // A positive height tells readers that the bottom row comes first, which the loop below must
    // match.
    PutU32(h, frame.height);
    // Two 16-bit fields in one value: 1 plane in the low half, 24 bits per pixel in the high half.
    PutU32(h, 1 | 24 << 16);
    for (uint32_t v : {0u, bytes, 0u, 0u, 0u, 0u})
        PutU32(h, v);
    bool ok = std::fwrite(h.data(), 1, h.size(), file) == h.size();
    // One buffer serves all rows; the loop never writes its padding bytes, so they stay zero.
    std::vector<uint8_t> row(stride, 0);
    for (int32_t y = frame.height - 1; ok && y >= 0; --y) {
        const uint8_t* p = frame.Pixel(0, y);
        for (int32_t x = 0; x < frame.width; ++x, p += 4) {
            row[3 * x] = p[2];
            row[3 * x + 1] = p[1];
            row[3 * x + 2] = p[0];
        }
        ok = std::fwrite(row.data(), 1, stride, file) == stride;
    }
    // fclose stands first so that the file is closed even after a failed write, and an error while
    // the last buffered bytes go out still makes the result false.
    return std::fclose(file) == 0 && ok;
}

void PngOurs(benchmark::State& state) {
    const RgbaFrame& frame = Picture();
    const std::string path = Data().folder.path("bench-export.png");
    // Each iteration overwrites the same path, so one removal after the loop is enough.
    for (auto _ : state)
        if (!WritePngFile(frame, path).ok())
            state.SkipWithError("WritePngFile failed");
    std::remove(path.c_str());
}

void BmpAnchor(benchmark::State& state) {
    const RgbaFrame& frame = Picture();
    const std::string path = Data().folder.path("bench-export.bmp");
    for (auto _ : state)
        if (!WriteBmp24(frame, path))
            state.SkipWithError("BMP write failed");
    std::remove(path.c_str());
}

} // namespace

void RegisterExportBenchmarks(int repetitions) {
    Picture(); // rendered before anything is timed
    ConfigureTimed(benchmark::RegisterBenchmark("png_4096/ours", PngOurs), repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("png_4096/anchor", BmpAnchor), repetitions);
}
