// The window's zoomed paint and its playback schedule.
//
// Zoomed paint: a 256 x 256 frame at 4x in a 1920 x 1080 window (backdrop
// and grid at screen pixels, the visible part of the frame zoomed and
// composed through its mask), against a plain nearest-neighbour scale of
// the same window picture made at 1x, 480 x 270 to 1920 x 1080.
//
// Playback: 10 s at 60 fps on a simulated clock, with timer wake-ups late by
// up to 3 ms and a 45 ms stall every 97 ticks. Ours shows the frame the
// schedule gives for the time it wakes; the anchor advances one frame per
// tick of a fixed-interval timer. Counted: frames shown more than one
// period after they were due.
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/compose_scene.h"
#include "viewer/compose/playback_schedule.h"
#include "viewer/compose/zoom.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFrame = 256, kCycles = 4, kZoom = 4;
const ComposeScene& Scene() {
    static const ComposeScene scene(kFrame, kCycles, 2, 23, SpriteMaskCodes(kFrame, kFrame, 1));
    return scene;
}

void ZoomedPaint(benchmark::State& state) {
    Surface565 surface;
    surface.Create(kWidth, kHeight);
    for (auto _ : state) {
        if (ComposeZoomedView(Scene().input(), {kZoom, 1}, 0, 0, surface) != ComposeOutcome::Drawn)
            state.SkipWithError("not drawn");
        benchmark::DoNotOptimize(surface.bytes.data());
        benchmark::ClobberMemory();
    }
}

// The textbook scale: a column table, then each row gathered from its source row.
void PlainScale(const Surface565& from, Surface565& to) {
    std::vector<int32_t> columns(to.width);
    for (int32_t x = 0; x < to.width; ++x)
        columns[x] = x * from.width / to.width;
    for (int32_t y = 0; y < to.height; ++y) {
        const uint16_t* in = from.Row(y * from.height / to.height);
        uint16_t* out = to.Row(y);
        for (int32_t x = 0; x < to.width; ++x)
            out[x] = in[columns[x]];
    }
}

void PlainScaleAnchor(benchmark::State& state) {
    Surface565 small, surface;
    small.Create(kWidth / kZoom, kHeight / kZoom);
    surface.Create(kWidth, kHeight);
    ComposeView(Scene().input(), small);
    for (auto _ : state) {
        PlainScale(small, surface);
        benchmark::DoNotOptimize(surface.bytes.data());
        benchmark::ClobberMemory();
    }
}

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kRun = 10 * kNanosPerSecond;
constexpr int32_t kFps = 60;
constexpr int64_t kPeriod = kNanosPerSecond / kFps;

// How late the timer wakes on tick i, and how long that tick's paint takes.
int64_t WakeDelay(int64_t i) {
    return (i * 7919 % 31) * kMs / 10; // 0 to 3 ms
}
int64_t PaintTime(int64_t i) {
    return i % 97 == 96 ? 45 * kMs : 2 * kMs;
}

struct PlaybackRun {
    int64_t shown = 0, late = 0;
};

PlaybackRun Scheduled() {
    const PlaybackSchedule schedule{0, kFps, 0};
    PlaybackRun run;
    int64_t now = 0, shownFrame = -1;
    for (int64_t tick = 0; now < kRun; ++tick) {
        const int64_t frame = schedule.FrameAt(now);
        if (frame != shownFrame) {
            shownFrame = frame;
            ++run.shown;
            run.late += now - schedule.TimeOfFrame(frame) > kPeriod;
            benchmark::DoNotOptimize(CycleOfFrame(frame, 0, kCycles, PlaybackMode::Loop));
        }
        now += PaintTime(tick);
        now = std::max(now, schedule.NextFrameTime(now)) + WakeDelay(tick);
    }
    return run;
}

PlaybackRun FixedInterval() {
    PlaybackRun run;
    int64_t now = 0, frame = 0;
    for (int64_t tick = 0; now < kRun; ++tick, ++frame) {
        ++run.shown;
        run.late += now - frame * kPeriod > kPeriod;
        benchmark::DoNotOptimize(frame % kCycles);
        now += PaintTime(tick);
        now = std::max(now, now + kPeriod - PaintTime(tick)) + WakeDelay(tick);
    }
    return run;
}

template <PlaybackRun (*Simulate)()> void Playback(benchmark::State& state) {
    PlaybackRun run;
    for (auto _ : state)
        benchmark::DoNotOptimize(run = Simulate());
    state.counters["shown"] = double(run.shown);
    state.counters["late"] = double(run.late);
}

} // namespace

void RegisterViewBenchmarks(int repetitions) {
    ConfigureTimed(benchmark::RegisterBenchmark("zoom_paint/ours", ZoomedPaint), repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("zoom_paint/anchor", PlainScaleAnchor),
                   repetitions);
    // One run each, so their counts reach the report.
    benchmark::RegisterBenchmark("playback/ours", Playback<Scheduled>)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(200);
    benchmark::RegisterBenchmark("playback/anchor", Playback<FixedInterval>)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Iterations(200);
}
