// Painting a 512 x 512 frame over background and grid into a 1920 x 1080
// surface, against a memcpy of the surface.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/compose_scene.h"

namespace {

constexpr int kSurfaceWidth = 1920, kSurfaceHeight = 1080;
constexpr int kFrame = 512, kCycles = 4;
// The scene is built on the first call and kept for later ones. With 4 cycles of 512 x 512 the
// strip is 2048 x 512 pixels, and cycle 1 is painted.
const ComposeScene& SpriteScene() {
    static const ComposeScene scene(kFrame, kCycles, 1, 11, SpriteMaskCodes(kFrame, kFrame, 1));
    return scene;
}

// Has the same size, cycle and seed as the sprite scene, so a difference in time between the two
// comes from the mask codes.
const ComposeScene& RandomScene() {
    static const ComposeScene scene(kFrame, kCycles, 1, 11, RandomMaskCodes(kFrame, kFrame, 5));
    return scene;
}

// The surface is created once before the loop, so only composing is timed. The two calls after it
// make the compiler treat the pixels as read, so it cannot drop the writes.
void Paint(benchmark::State& state, const ComposeScene& scene) {
    Surface565 surface;
    surface.Create(kSurfaceWidth, kSurfaceHeight);
    for (auto _ : state) {
        if (ComposeView(scene.input(), surface) != ComposeOutcome::Drawn)
            state.SkipWithError("ComposeView did not draw");
        benchmark::DoNotOptimize(surface.bytes.data());
        benchmark::ClobberMemory();
    }
}

// What the desktop view does per paint: a new surface, then the picture.
void PaintWithNewSurface(benchmark::State& state) {
    for (auto _ : state) {
        Surface565 surface;
        surface.Create(kSurfaceWidth, kSurfaceHeight);
        if (ComposeView(SpriteScene().input(), surface) != ComposeOutcome::Drawn)
            state.SkipWithError("ComposeView did not draw");
        benchmark::DoNotOptimize(surface.bytes.data());
        benchmark::ClobberMemory();
    }
}

// Both surfaces are made and the source is filled before the loop, which leaves only the copy to
// be timed. The RGB565 pixels alone come to 1920 x 1080 x 2 = 4,147,200 bytes.
void CopySurface(benchmark::State& state) {
    Surface565 from, to;
    from.Create(kSurfaceWidth, kSurfaceHeight);
    to.Create(kSurfaceWidth, kSurfaceHeight);
    std::memset(from.bytes.data(), 0x5A, from.bytes.size());
    for (auto _ : state) {
        std::memcpy(to.bytes.data(), from.bytes.data(), from.bytes.size());
        benchmark::DoNotOptimize(to.bytes.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

// All three paint variants are measured against the one paint/anchor. The lambdas fetch their
// scene as an argument of Paint, so it is built before Paint's timed loop begins.
void RegisterPaintBenchmarks(int repetitions) {
    ConfigureTimed(benchmark::RegisterBenchmark(
                       "paint/ours", [](benchmark::State& s) { Paint(s, SpriteScene()); }),
                   repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark(
                       "paint_random/ours", [](benchmark::State& s) { Paint(s, RandomScene()); }),
                   repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("paint_new_surface/ours", PaintWithNewSurface),
                   repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("paint/anchor", CopySurface), repetitions);
}
