// Packing and loading the eight-view sprites (2048 x 256 and 4096 x 512 per
// view, with masks), each against its single-thread in-memory anchor; and
// the load of the bundled sample, which the browser page is held against.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <zlib.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "bench/resident_memory.h"
#include "bench/rgb565_anchor.h"
#include "container/format.h"
#include "container/packer.h"
#include "container/sprite.h"
#include "platform/byte_order.h"
#include "platform/thread_pool.h"

namespace {

// Deflates the whole container as one zlib stream on the calling thread. PackAnchor times this,
// and PackOurs uses its length as the yardstick for size. An empty result means failure, since a
// finished zlib stream always holds at least its header.
Bytes OneStream(const Bytes& container) {
    // compress2 reads length as the room in the buffer and overwrites it with the bytes produced,
    // so the buffer starts at the worst case and is cut down afterwards.
    uLongf length = compressBound(static_cast<uLong>(container.size()));
    Bytes out(length);
    if (compress2(out.data(), &length, container.data(), static_cast<uLong>(container.size()),
                  kPackLevel) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

// PackTyx on the shared pool; also its file's size against one stream's.
void PackOurs(benchmark::State& state, const SpriteSet& s) {
    std::string output = Data().folder.path("bench-pack.tyx");
    for (auto _ : state)
        if (PackTyx(output.c_str(), s.basePath.c_str(), "JPG", TYXF_MASK | TYXF_OUTDOORS,
                    kStripCycles, kViews, 0, 0, 64, 32, 32, 16, nullptr) != S_OK)
            state.SkipWithError("PackTyx failed");
    state.counters["threads"] = ThreadPool::Shared().Threads();
    // Worked out after the loop, so reading the file back and deflating the container again are
    // not timed. A ratio of 1.005 means the packed file is half a percent larger than the single
    // stream.
    state.counters["size_ratio"] = static_cast<double>(ReadBytes(output).size()) /
                                   static_cast<double>(OneStream(s.container).size());
    std::remove(output.c_str());
}

void PackAnchor(benchmark::State& state, const SpriteSet& s) {
    for (auto _ : state)
        if (OneStream(s.container).empty())
            state.SkipWithError("compress2 failed");
}

// The view count is tested before the last view's image and mask are looked at, so a sprite with
// fewer views or without masks counts as a failure.
bool LoadOnce(const SpriteSet& s, LoadedSprite& loaded) {
    const ContainerStatus status = LoadSprite(s.packedPath.c_str(), LoadOptions{}, &loaded);
    return status.ok() && loaded.views == kViews && loaded.images[kViews - 1] &&
           loaded.masks[kViews - 1];
}

void LoadOurs(benchmark::State& state, const SpriteSet& s) {
    for (auto _ : state) {
        // Made anew in each iteration, so releasing the previous blocks is part of the measured
        // time, as it is for the anchor's vectors.
        LoadedSprite loaded;
        if (!LoadOnce(s, loaded))
            state.SkipWithError("LoadSprite failed");
    }
    state.counters["threads"] = ThreadPool::Shared().Threads();
}

// The bundled sample as the desktop opens it: the native side of the browser
// page's load figure. make test-web names the very file the page opened.
const char* SamplePath() {
    // A variable that is set but empty counts as unset, and the built-in sample path is used.
    const char* named = std::getenv("TYX_BENCH_SAMPLE");
    return named && *named ? named : TYX_SAMPLE_SPRITE;
}

void LoadSample(benchmark::State& state) {
    const std::string path = SamplePath();
    for (auto _ : state) {
        LoadedSprite loaded;
        if (!LoadSprite(path.c_str(), LoadOptions{}, &loaded).ok() || loaded.views != kViews)
            state.SkipWithError("LoadSprite of the 8-view sample failed");
    }
    state.counters["pool_threads"] = ThreadPool::Shared().Threads();
}

// Decodes one image member to BGR rows (bottom-up, DIB padding) and converts
// them into a new RGB565 buffer.
std::vector<uint8_t> DecodeMember(tjhandle tj, const uint8_t* jpeg, uint32_t size) {
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    tjDecompressHeader3(tj, jpeg, size, &w, &h, &subsampling, &colourspace);
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of BGR, padded to
    // 16, and 10 bytes of RGB565, padded to 12.
    size_t bgrStride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    size_t outStride = (static_cast<size_t>(w) * 2 + 3) & ~size_t{3};
    std::vector<uint8_t> bgr(bgrStride * h);
    tjDecompress2(tj, jpeg, size, bgr.data(), w, static_cast<int>(bgrStride), h, TJPF_BGR,
                  TJFLAG_BOTTOMUP);
    std::vector<uint8_t> out(outStride * h);
    ConvertBgrRowsTo565(bgr.data(), bgrStride, out.data(), outStride, w, h);
    return out;
}

// One thread, no files: inflate in memory, decode each image, copy each mask.
void LoadAnchor(benchmark::State& state, const SpriteSet& s) {
    // One decompressor serves every image and iteration, so creating it is not timed.
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        std::vector<uint8_t> container(s.container.size());
        // uncompress needs the room available on entry; the container's size is already known, so
        // the buffer fits exactly.
        uLongf length = container.size();
        if (uncompress(container.data(), &length, s.packed.data(),
                       static_cast<uLong>(s.packed.size())) != Z_OK)
            state.SkipWithError("uncompress failed");
        std::vector<std::vector<uint8_t>> blocks;
        // After the header, each view is a little-endian 32-bit image size, the image, a mask size
        // and the mask. An image of 1000 bytes therefore moves p on by 1004.
        const uint8_t* p = container.data() + kTyxHeaderSize;
        for (int v = 0; v < kViews; ++v) {
            uint32_t imageSize = GetU32Le(p);
            blocks.push_back(DecodeMember(tj, p + 4, imageSize));
            p += 4 + imageSize;
            uint32_t maskSize = GetU32Le(p);
            blocks.emplace_back(p + 4, p + 4 + maskSize);
            p += 4 + maskSize;
        }
        // Keeps the compiler from dropping decoded blocks that nothing reads.
        benchmark::DoNotOptimize(blocks.data());
    }
    tjDestroy(tj);
}

// Peak resident memory during one load, above what the process held before,
// against the size of the blocks the load hands over.
void LoadMemory(benchmark::State& state) {
    for (auto _ : state) {
        // Hands freed heap pages back to the system first; otherwise the load could reuse them and
        // its peak would look too small.
        malloc_trim(0);
        long before = StatusKilobytes("VmRSS:");
        if (!ResetPeakResidentSize() || before < 0) {
            state.SkipWithError("peak resident size cannot be reset here");
            // Leaves the counters unset, so the memory line is left out of the printed report.
            continue;
        }
        LoadedSprite loaded;
        bool ok = LoadOnce(Data().sprite, loaded);
        // Read while the loaded sprite is still alive; the high-water mark also covers temporary
        // buffers the load has already released.
        long peak = StatusKilobytes("VmHWM:");
        if (!ok)
            state.SkipWithError("LoadSprite failed");
        // The status figures are in kilobytes: a rise of 10240 becomes 10485760 bytes, reported as
        // 10 MiB.
        double extra = (peak - before) * 1024.0;
        double decoded = static_cast<double>(Data().sprite.decodedBytes);
        state.counters["peak_MiB"] = extra / (1 << 20);
        state.counters["decoded_MiB"] = decoded / (1 << 20);
        state.counters["peak_per_decoded"] = extra / decoded;
    }
}

} // namespace

void RegisterContainerBenchmarks(int repetitions) {
    using Run = void (*)(benchmark::State&, const SpriteSet&);
    // Ours and anchor must alternate, because the name's ending comes from whether the index is
    // odd.
    const std::pair<const char*, Run> pairs[] = {
        {"pack", PackOurs}, {"pack", PackAnchor}, {"load", LoadOurs}, {"load", LoadAnchor}};
    const std::pair<const char*, SpriteSet BenchData::*> sizes[] = {
        {"", &BenchData::sprite}, {"_4096x512", &BenchData::largeSprite}};
    for (size_t i = 0; i < std::size(pairs); ++i)
        for (const auto& [suffix, sprite] : sizes) {
            // Index 1 with the second size gives "pack_4096x512/anchor". The ratio table looks
            // these names up exactly, and the main program's filter uses their first word to run
            // them after the other benchmarks.
            std::string name = std::string(pairs[i].first) + suffix + (i % 2 ? "/anchor" : "/ours");
            Run run = pairs[i].second;
            // The lambda holds copies, because it runs long after these loop variables are gone.
            ConfigureTimed(benchmark::RegisterBenchmark(name.c_str(),
                                                        [run, sprite](benchmark::State& state) {
                                                            run(state, Data().*sprite);
                                                        }),
                           repetitions);
        }
    ConfigureTimed(benchmark::RegisterBenchmark("load_sample/ours", LoadSample), repetitions);
    // A single iteration without repetitions, as the result is the counters and not the time.
    benchmark::RegisterBenchmark("load/memory", LoadMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
