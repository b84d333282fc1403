// tyx_bench: every benchmark pair in one run, then the table of ratios.
// Extra arguments go to Google Benchmark (for example --benchmark_filter=paint).
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/bench_data.h"
#include "bench/ratio_report.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kRepetitions = 9;

// Pack and open on the shared pool: the targets hold for all of this machine's
// threads, and for TYX_THREADS=2; on one thread the old single-core ones.
double PoolTarget(double all, double two, double one) {
    const unsigned threads = ThreadPool::Shared().Threads();
    return threads >= 3 ? all : threads == 2 ? two : one;
}

std::vector<RatioTarget> Targets() {
    const double pack = PoolTarget(0.35, 0.75, 1.15), load = PoolTarget(0.50, 0.75, 1.30);
    return {
        {"pack (8 views, masks)", "pack/ours", "pack/anchor", pack},
        {"pack (8 x 4096x512, masks)", "pack_4096x512/ours", "pack_4096x512/anchor", pack},
        {"load (depth 16)", "load/ours", "load/anchor", load},
        {"load (8 x 4096x512, depth 16)", "load_4096x512/ours", "load_4096x512/anchor", load},
        {"decode (4096 x 1024)", "decode/ours", "decode/anchor", 1.10},
        {"decode, whole-picture BGR first", "decode_straightforward/ours", "decode/anchor", 0},
        {"paint (sprite mask)", "paint/ours", "paint/anchor", 2.0},
        {"paint (random mask codes)", "paint_random/ours", "paint/anchor", 4.0},
        {"paint with a new surface", "paint_new_surface/ours", "paint/anchor", 0},
        {"PNG against BMP (4096 x 4096)", "png_4096/ours", "png_4096/anchor", 1.5},
        {"import sample PNGs (one command) against cjpeg (8 processes)",
         "import_sample/ours_one_command", "import_sample/anchor", 1.5},
        {"import sample PNGs (a command a view, information)", "import_sample/ours",
         "import_sample/anchor", 0},
        {"zoomed paint (256 x 256 at 4x, 1080p)", "zoom_paint/ours", "zoom_paint/anchor", 1.5},
        {"playback simulation (information)", "playback/ours", "playback/anchor", 0},
        {"playback tick, kept picture (256 x 256 at 4x, 1080p)", "view_tick/ours",
         "view_tick/anchor", 0},
    };
}

constexpr double kSizeTarget = 1.005;

// The packed file against one zlib stream at level 6 of the same container.
int PrintSizes(const MedianCollector& results) {
    int missed = 0;
    for (const char* name : {"pack/ours", "pack_4096x512/ours"}) {
        const benchmark::UserCounters* c = results.counters(name);
        if (!c || !c->count("size_ratio"))
            continue;
        const double ratio = c->at("size_ratio").value;
        missed += ratio > kSizeTarget;
        std::printf("%-34s %12s %12s %8.4f %8s  %s\n", (std::string(name) + " size").c_str(), "",
                    "", ratio, "<= 1.005", ratio <= kSizeTarget ? "met" : "NOT met");
    }
    return missed;
}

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

// A tick's picture work against the 3 ms a whole tick may take; the window
// system's copy of the repainted rectangle comes on top.
void PrintTick(const MedianCollector& results) {
    const double ours = results.median("view_tick/ours"),
                 whole = results.median("view_tick/anchor");
    if (ours <= 0 || whole <= 0)
        return;
    std::printf("playback tick, 256 x 256 at 4x in 1920 x 1080: %.2f ms with the kept picture, "
                "%.2f ms composing the whole window (whole tick at most 3 ms: %s)\n",
                ours / 1000, whole / 1000, ours < 3000 ? "picture work within it" : "NOT met");
}

void PrintImportMemory(const MedianCollector& results) {
    const benchmark::UserCounters* c = results.counters("import/memory");
    if (!c || !c->count("peak_MiB"))
        return;
    const double ratio = c->at("peak_per_decoded").value;
    std::printf("import memory (sample enlarged 8x, 8 views): peak %.1f MiB above the start for "
                "%.1f MiB of decoded source (%.2f x, target at most 3 x): %s\n",
                c->at("peak_MiB").value, c->at("decoded_MiB").value, ratio,
                ratio <= 3.0 ? "met" : "NOT met");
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

// The browser page opens the same file in at most 3 x this; make test-web
// measures the page and prints both.
void PrintSampleLoad(const MedianCollector& results) {
    const double load = results.median("load_sample/ours");
    if (load <= 0)
        return;
    std::printf("load of the 8-view sample: median %.2f ms on %u threads (the browser page's "
                "load of it, printed by make test-web, is held against 3 x this)\n",
                load / 1000, ThreadPool::Shared().Threads());
}

// The batch's speed-up on every core against one thread, and the part it
// reaches of the machine's ceiling measured in the same run.
void PrintScaling(const MedianCollector& results) {
    const double one = results.median("batch_1000/j1");
    const double all = results.median("batch_1000/jcores");
    const double ceilingOne = results.median("batch_ceiling/j1");
    const double ceilingAll = results.median("batch_ceiling/jcores");
    if (one <= 0 || all <= 0 || ceilingOne <= 0 || ceilingAll <= 0)
        return;
    const unsigned cores = BatchCores();
    const double speedUp = one / all;
    const double ceiling = ceilingOne / ceilingAll;
    const double ratio = speedUp / ceiling;
    std::printf("batch pack (1,000 mixed sprites): -j 1 %.0f ms, -j %u %.0f ms: %.2f x\n",
                one / 1000, cores, all / 1000, speedUp);
    std::printf("  machine ceiling: the same sprites' deflates in memory, nothing else, scale "
                "%.2f x on %u threads (%.0f ms against %.0f ms)\n",
                ceiling, cores, ceilingAll / 1000, ceilingOne / 1000);
    std::printf("  batch ratio: %.2f of the ceiling (target at least 0.80): %s\n", ratio,
                ratio >= 0.8 ? "met" : "NOT MET");
}

bool Filtered(const std::vector<char*>& args) {
    for (const char* arg : args)
        if (std::string(arg).rfind("--benchmark_filter", 0) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Repetitions of different benchmarks interleave, so drift of the machine
    // falls on ours and the anchor alike; later arguments may override.
    std::vector<char*> args = {argv[0]};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    args.insert(args.end(), argv + 1, argv + argc);
    const bool filtered = Filtered(args);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    Data(); // all data made before anything is timed
    RegisterContainerBenchmarks(kRepetitions);
    RegisterDecodeBenchmarks(kRepetitions);
    RegisterPaintBenchmarks(kRepetitions);
    RegisterViewBenchmarks(kRepetitions);
    RegisterTickBenchmarks(kRepetitions);
    RegisterExportBenchmarks(kRepetitions);
    RegisterImportBenchmarks(kRepetitions);
    RegisterBatchBenchmarks(kRepetitions);
    MedianCollector results;
    if (filtered) {
        benchmark::RunSpecifiedBenchmarks(&results);
    } else {
        // The benchmarks that write and remove many megabytes of files leave
        // the machine busy with them for a while after (page cache, discard),
        // which slowed a single-threaded paint that followed by up to half.
        // They run after the others, interleaved among themselves.
        const std::string fileHeavy = "^(pack|load|parallel_deflate|batch)";
        benchmark::RunSpecifiedBenchmarks(&results, "-" + fileHeavy);
        benchmark::RunSpecifiedBenchmarks(&results, fileHeavy);
    }
    PrintRatios(results, Targets(), filtered);
    PrintSizes(results);
    PrintMemory(results);
    PrintSampleLoad(results);
    PrintImportMemory(results);
    PrintScaling(results);
    PrintPlayback(results);
    PrintTick(results);
    benchmark::Shutdown();
    return 0;
}
