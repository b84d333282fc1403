// tyx_bench: every benchmark pair in one run, then the table of ratios.
// Extra arguments go to Google Benchmark (for example --benchmark_filter=paint).
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "bench/ratio_report.h"

namespace {

constexpr int kRepetitions = 9;

const std::vector<RatioTarget> kTargets = {
    {"pack (8 views, masks)", "pack/ours", "pack/anchor", 1.15},
    {"load (depth 16)", "load/ours", "load/anchor", 1.30},
    {"decode (4096 x 1024)", "decode/ours", "decode/anchor", 1.10},
    {"decode, whole-picture BGR first", "decode_straightforward/ours", "decode/anchor", 0},
    {"paint (sprite mask)", "paint/ours", "paint/anchor", 2.0},
    {"paint (random mask codes)", "paint_random/ours", "paint/anchor", 4.0},
    {"paint with a new surface", "paint_new_surface/ours", "paint/anchor", 0},
    {"PNG against BMP (4096 x 4096)", "png_4096/ours", "png_4096/anchor", 1.5},
    {"zoomed paint (256 x 256 at 4x, 1080p)", "zoom_paint/ours", "zoom_paint/anchor", 1.5},
    {"playback simulation (information)", "playback/ours", "playback/anchor", 0},
};

// Frames shown more than one period late in the simulated 10 s at 60 fps.
void PrintPlayback(const MedianCollector& results) {
    const benchmark::UserCounters* ours = results.counters("playback/ours");
    const benchmark::UserCounters* anchor = results.counters("playback/anchor");
    if (!ours || !anchor || !ours->count("late") || !anchor->count("late"))
        return;
    const double late = ours->at("late").value, anchorLate = anchor->at("late").value;
    std::printf("playback, 10 s at 60 fps simulated: %.0f of %.0f frames shown late by more than "
                "a period (target 0: %s); fixed-interval anchor %.0f of %.0f (ratio %.3f)\n",
                late, ours->at("shown").value, late == 0 ? "met" : "NOT met", anchorLate,
                anchor->at("shown").value, anchorLate > 0 ? late / anchorLate : 0.0);
}

void PrintMemory(const MedianCollector& results) {
    const benchmark::UserCounters* c = results.counters("load/memory");
    if (!c || !c->count("peak_MiB"))
        return;
    std::printf("load memory: peak %.1f MiB above the start for %.1f MiB of decoded blocks "
                "(%.2f x)\n",
                c->at("peak_MiB").value, c->at("decoded_MiB").value,
                c->at("peak_per_decoded").value);
}

} // namespace

int main(int argc, char** argv) {
    // Repetitions of different benchmarks interleave, so drift of the machine
    // falls on ours and the anchor alike; later arguments may override.
    std::vector<char*> args = {argv[0]};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    Data(); // all data made before anything is timed
    RegisterContainerBenchmarks(kRepetitions);
    RegisterDecodeBenchmarks(kRepetitions);
    RegisterPaintBenchmarks(kRepetitions);
    RegisterViewBenchmarks(kRepetitions);
    RegisterExportBenchmarks(kRepetitions);
    MedianCollector results;
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintRatios(results, kTargets);
    PrintMemory(results);
    PrintPlayback(results);
    benchmark::Shutdown();
    return 0;
}
