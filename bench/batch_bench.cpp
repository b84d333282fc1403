// Packing a batch of 200 sprites with `tyxtool pack --from LIST` on one
// thread and on one thread per core: the speed-up is the scaling of the
// batch, as a build runs it (the program's start is in both).
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kSprites = 200;
constexpr int kWidth = 1024, kHeight = 128, kFrames = 4;

// The member files of every sprite and the list naming them, written once;
// a few distinct pictures under many names, so making them costs little.
const std::string& BatchList() {
    static const std::string list = [] {
        const std::string out = Data().folder.path("batch-out/");
        std::filesystem::create_directories(out);
        std::vector<Bytes> jpegs;
        for (unsigned seed = 0; seed < 4; ++seed)
            jpegs.push_back(StripJpeg(kWidth, kHeight, kFrames, 100 + seed));
        const Bytes mask = MaskBmp(kWidth, kHeight, SpriteMaskCodes(kWidth, kHeight, kFrames));
        std::string lines;
        for (int i = 0; i < kSprites; ++i) {
            const std::string base = Data().folder.path("batch" + std::to_string(i));
            WriteBytes(base + ".JPG", jpegs[static_cast<size_t>(i) % jpegs.size()]);
            WriteBytes(base + ".BMP", mask);
            lines += "\"" + base + ".JPG\" -o \"" + out + "\" --cycles " + std::to_string(kFrames) +
                     "\n";
        }
        const std::string path = Data().folder.path("batch.list");
        WriteBytes(path, Bytes(lines.begin(), lines.end()));
        return path;
    }();
    return list;
}

void PackBatch(benchmark::State& state, unsigned threads) {
    const std::string command = std::string("\"") + TYXTOOL_PATH + "\" pack --quiet -j " +
                                std::to_string(threads) + " --from \"" + BatchList() + "\"";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("tyxtool pack failed");
    state.counters["threads"] = threads;
}

// The same 200 sprites' bytes, each deflated at level 6 in memory on its own,
// on one thread or spread over the pool: no files, no process start, nothing
// shared. How far this scales is how far this machine lets 200 deflates
// scale, the most the batch itself could reach.
const std::vector<Bytes>& CeilingInputs() {
    static const std::vector<Bytes> inputs = [] {
        std::vector<Bytes> sprites;
        const Bytes mask = MaskBmp(kWidth, kHeight, SpriteMaskCodes(kWidth, kHeight, kFrames));
        for (int i = 0; i < kSprites; ++i) {
            Bytes bytes = StripJpeg(kWidth, kHeight, kFrames, 100 + static_cast<unsigned>(i) % 4);
            bytes.insert(bytes.end(), mask.begin(), mask.end());
            sprites.push_back(std::move(bytes));
        }
        return sprites;
    }();
    return inputs;
}

bool DeflateOne(const Bytes& input) {
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    Bytes out(size);
    return compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), 6) == Z_OK;
}

void DeflateCeiling(benchmark::State& state, unsigned threads) {
    const std::vector<Bytes>& inputs = CeilingInputs();
    ThreadPool pool(threads);
    for (auto _ : state) {
        std::atomic<bool> ok{true};
        pool.ForEach(inputs.size(), [&](size_t i) {
            if (!DeflateOne(inputs[i]))
                ok = false;
        });
        if (!ok)
            state.SkipWithError("compress2 failed");
    }
    state.counters["threads"] = threads;
}

} // namespace

unsigned BatchCores() {
    return DefaultThreadCount();
}

namespace {

// NAME/j1 and NAME/jcores: the same work on one thread and on every core.
void RegisterScaling(const std::string& name, void (*run)(benchmark::State&, unsigned), int runs,
                     int iterations) {
    for (const auto& [suffix, threads] :
         {std::pair<const char*, unsigned>{"/j1", 1u}, {"/jcores", BatchCores()}})
        benchmark::RegisterBenchmark((name + suffix).c_str(), run, threads)
            ->Repetitions(runs)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations);
}

} // namespace

void RegisterBatchBenchmarks(int repetitions) {
    BatchList();
    const int runs = repetitions < 3 ? repetitions : 3; // each run packs 200 sprites
    RegisterScaling("batch_200", PackBatch, runs, 1);
    RegisterScaling("batch_ceiling", DeflateCeiling, runs, 3);
}
