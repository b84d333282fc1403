// Packing a batch of 200 sprites with tyxtool's pack on one thread and on
// one thread per core: the speed-up is the scaling of the batch.
#include <filesystem>
#include <sstream>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "cli/commands.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kSprites = 200;
constexpr int kWidth = 1024, kHeight = 128, kFrames = 4;

// The member files of every sprite, written once; a few distinct pictures
// under many names, so making them costs little.
const std::vector<CreateValues>& Batch() {
    static const std::vector<CreateValues> sprites = [] {
        std::vector<CreateValues> list;
        const std::string out = Data().folder.path("batch-out/");
        std::filesystem::create_directories(out);
        std::vector<Bytes> jpegs;
        for (unsigned seed = 0; seed < 4; ++seed)
            jpegs.push_back(StripJpeg(kWidth, kHeight, kFrames, 100 + seed));
        const Bytes mask = MaskBmp(kWidth, kHeight, SpriteMaskCodes(kWidth, kHeight, kFrames));
        for (int i = 0; i < kSprites; ++i) {
            const std::string base = Data().folder.path("batch" + std::to_string(i));
            WriteBytes(base + ".JPG", jpegs[static_cast<size_t>(i) % jpegs.size()]);
            WriteBytes(base + ".BMP", mask);
            CreateValues v;
            v.baseFileName = base + ".JPG";
            v.outputFile = out;
            v.numberCycles = kFrames;
            list.push_back(v);
        }
        return list;
    }();
    return sprites;
}

void PackBatch(benchmark::State& state, unsigned threads) {
    PackOptions options;
    options.sprites = Batch();
    options.threads = threads;
    options.quiet = true;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunPack(options, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.counters["threads"] = threads;
}

} // namespace

unsigned BatchCores() {
    return DefaultThreadCount();
}

void RegisterBatchBenchmarks(int repetitions) {
    Batch();
    const int runs = repetitions < 3 ? repetitions : 3; // each run packs 200 sprites
    for (const auto& [name, threads] :
         {std::pair<const char*, unsigned>{"batch_200/j1", 1u}, {"batch_200/jcores", BatchCores()}})
        benchmark::RegisterBenchmark(name, PackBatch, threads)
            ->Repetitions(runs)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
}
