// Packing a batch of 1,000 mixed sprites with `tyxtool pack --from LIST` on
// one thread and on one thread per core, as a build runs it (the program's
// start is in both), against the machine's ceiling in the same run: the same
// sprites' bytes deflated in memory, nothing else.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "container/parallel_deflate.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kFrames = 4;

// The mix of a game's build: every fourth sprite has eight views of small
// frames, one in ten a single view of 512 x 512 frames, the rest a single
// view of 128 x 128 frames.
struct SpriteShape {
    int views;
    int frameWidth;
    int frameHeight;
};

SpriteShape ShapeOf(int index) {
    if (index % 4 == 0)
        return {8, 128, 96};
    if (index % 10 == 1)
        return {1, 512, 512};
    return {1, 128, 128};
}

// One sprite's member files, view by view: the strip, then its mask.
using Members = std::vector<Bytes>;

// A few distinct pictures per size under many names, so making them costs little.
const Bytes& Picture(int width, int height, unsigned seed) {
    static std::map<std::tuple<int, int, unsigned>, Bytes> made;
    auto [at, added] = made.try_emplace({width, height, seed});
    if (added)
        at->second = StripJpeg(width, height, kFrames, 100 + seed);
    return at->second;
}

const Bytes& Mask(int width, int height) {
    static std::map<std::pair<int, int>, Bytes> made;
    auto [at, added] = made.try_emplace({width, height});
    if (added)
        at->second = MaskBmp(width, height, SpriteMaskCodes(width, height, kFrames));
    return at->second;
}

Members MembersOf(int index) {
    const SpriteShape shape = ShapeOf(index);
    const int width = shape.frameWidth * kFrames;
    Members members;
    for (int view = 0; view < shape.views; ++view) {
        members.push_back(Picture(width, shape.frameHeight, (index + view) % 3));
        members.push_back(Mask(width, shape.frameHeight));
    }
    return members;
}

// Writes sprite `index`'s member files; its line of the list.
std::string ListLine(int index, const std::string& out) {
    const SpriteShape shape = ShapeOf(index);
    const std::string base = Data().folder.path("batch" + std::to_string(index));
    const Members members = MembersOf(index);
    std::string image = base + ".JPG";
    std::string views;
    if (shape.views == 1) {
        WriteBytes(image, members[0]);
        WriteBytes(base + ".BMP", members[1]);
    } else {
        for (int view = 0; view < shape.views; ++view) {
            const std::string name = base + "_0" + std::to_string(view);
            WriteBytes(name + ".JPG", members[2 * view]);
            WriteBytes(name + ".BMP", members[2 * view + 1]);
        }
        image = base + "_00.JPG";
        views = " --views 8";
    }
    return "\"" + image + "\"" + views + " -o \"" + out + "\" --cycles " + std::to_string(kFrames) +
           "\n";
}

// The member files of every sprite and the list naming them, written once.
const std::string& BatchList() {
    static const std::string list = [] {
        const std::string out = Data().folder.path("batch-out/");
        std::filesystem::create_directories(out);
        std::string lines;
        for (int i = 0; i < kSprites; ++i)
            lines += ListLine(i, out);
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

// The same sprites' member bytes, each sprite's deflated at the packer's
// level in memory on its own, on one thread or spread over the pool: no
// files, no process start, nothing shared. How far this scales is how far
// this machine lets these deflates scale, the most the batch could reach.
const std::vector<Bytes>& CeilingInputs() {
    static const std::vector<Bytes> inputs = [] {
        std::vector<Bytes> sprites;
        for (int i = 0; i < kSprites; ++i) {
            Bytes bytes;
            for (const Bytes& member : MembersOf(i))
                bytes.insert(bytes.end(), member.begin(), member.end());
            sprites.push_back(std::move(bytes));
        }
        return sprites;
    }();
    return inputs;
}

bool DeflateOne(const Bytes& input) {
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    Bytes out(size);
    return compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()),
                     kParallelDeflateLevel) == Z_OK;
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
    CeilingInputs();
    const int runs = repetitions < 3 ? repetitions : 3; // each run packs 1,000 sprites
    RegisterScaling("batch_1000", PackBatch, runs, 1);
    RegisterScaling("batch_ceiling", DeflateCeiling, runs, 1);
}
