// Parallel deflate of a temporary container against one single-thread
// deflate at level 6 of the same bytes (compress2). Each iteration times the
// anchor and ours back to back, so the ratios come out of one benchmark:
// time_ratio (ours / anchor), size_ratio (our stream / the anchor's), and the
// threads ours ran on. The larger sprite is where a user waits; the 2-thread
// pool stands for TYX_THREADS=2 in the same run.
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench/bench_data.h"
#include "container/parallel_deflate.h"

namespace {

constexpr int kRepetitions = 5;
constexpr int kIterations = 3;

// The packer's temporary container of 8 views of 4096 x 512 with masks.
const Bytes& BigContainer() {
    return Data().largeSprite.container;
}

ThreadPool& TwoThreads() {
    static ThreadPool pool(2);
    return pool;
}

enum class Route { Memory, File };

// Ours: memory to memory, or the packer's step from the temporary file to
// the output file.
struct Ours {
    Route route;
    const Bytes& input;
    std::string inputPath, outputPath;
    Bytes stream;

    Ours(Route r, const Bytes& in) : route(r), input(in) {
        if (route == Route::File) {
            inputPath = Data().folder.path("parallel-deflate-in.bin");
            outputPath = Data().folder.path("parallel-deflate-out.z");
            WriteBytes(inputPath, input);
        }
    }
    ~Ours() {
        if (route == Route::File) {
            std::remove(inputPath.c_str());
            std::remove(outputPath.c_str());
        }
    }
    bool Run(ThreadPool& pool) {
        if (route == Route::Memory)
            return ParallelDeflateMemory(input, stream, pool) == S_OK;
        return ParallelDeflateFile(inputPath.c_str(), outputPath.c_str(), pool) == S_OK;
    }
    size_t Size() {
        if (route == Route::File)
            stream = ReadBytes(outputPath);
        return stream.size();
    }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void ParallelDeflateAgainstOneStream(benchmark::State& state, const Bytes& input, ThreadPool& pool,
                                     Route route) {
    Ours ours(route, input);
    Bytes anchor(compressBound(static_cast<uLong>(input.size())));
    uLongf anchorSize = 0;
    double anchorSeconds = 0, ourSeconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        anchorSize = anchor.size();
        if (compress2(anchor.data(), &anchorSize, input.data(), static_cast<uLong>(input.size()),
                      kParallelDeflateLevel) != Z_OK)
            state.SkipWithError("compress2 failed");
        Clock::time_point middle = Clock::now();
        if (!ours.Run(pool))
            state.SkipWithError("parallel deflate failed");
        Clock::time_point end = Clock::now();
        state.SetIterationTime(Seconds(middle, end));
        anchorSeconds += Seconds(start, middle);
        ourSeconds += Seconds(middle, end);
    }
    state.counters["threads"] = pool.Threads();
    state.counters["input_MiB"] = static_cast<double>(input.size()) / (1 << 20);
    state.counters["time_ratio"] = ourSeconds / anchorSeconds;
    state.counters["size_ratio"] = static_cast<double>(ours.Size()) / anchorSize;
}

void Register(const char* name, const Bytes& (*input)(), ThreadPool& (*pool)(), Route route) {
    benchmark::RegisterBenchmark(name,
                                 [=](benchmark::State& state) {
                                     ParallelDeflateAgainstOneStream(state, input(), pool(), route);
                                 })
        ->Repetitions(kRepetitions)
        ->Iterations(kIterations)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

const Bytes& SmallContainer() {
    return Data().sprite.container;
}

const bool kRegistered = [] {
    Register("parallel_deflate/4096x512", BigContainer, ThreadPool::Shared, Route::Memory);
    Register("parallel_deflate/4096x512_2_threads", BigContainer, TwoThreads, Route::Memory);
    Register("parallel_deflate/4096x512_file", BigContainer, ThreadPool::Shared, Route::File);
    Register("parallel_deflate/2048x256", SmallContainer, ThreadPool::Shared, Route::Memory);
    return true;
}();

} // namespace
