// One playback tick of a window: a 256 x 256 frame at 4x in a 1920 x 1080
// window steps to the next cycle. Ours keeps the picture and recomposes
// the frame's rectangle over the kept backdrop, then copies that rectangle
// into the top-down image the window system is handed; the anchor is the
// paint as it was, the whole window composed on a new surface and copied
// whole. The window system's own copy to the screen is not in either (the
// bench has no window system); it too covers only the frame's rectangle
// in ours.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_benchmarks.h"
#include "bench/compose_scene.h"
#include "viewer/compose/kept_picture.h"
#include "viewer/compose/styled_compose.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFrame = 256, kCycles = 4;
constexpr ZoomFactor kZoom{4, 1};
const PictureRequest& Request() {
    static const ComposeScene scene(kFrame, kCycles, 0, 31, SpriteMaskCodes(kFrame, kFrame, 1));
    static const PictureRequest request{scene.input(), {}, kZoom, 0, 0, kWidth, kHeight};
    return request;
}

// The window's top-down copy of the picture, rows of `width` pixels.
using TopDown = std::vector<uint16_t>;

void CopyRows(const Surface565& picture, const PixelRect& r, TopDown& out) {
    for (int32_t y = r.y; y < r.y + r.height; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(picture.width) + size_t(r.x),
                    picture.Row(picture.height - 1 - y) + r.x, size_t(r.width) * 2);
}

void KeptTick(benchmark::State& state) {
    PictureRequest request = Request();
    KeptPicture kept;
    TopDown shown(size_t(kWidth) * kHeight);
    PixelRect changed;
    kept.Update(request, &changed);
    int64_t pixels = 0;
    for (auto _ : state) {
        request.input.curCycle = (request.input.curCycle + 1) % kCycles;
        if (!kept.Update(request, &changed) || kept.Outcome() != ComposeOutcome::Drawn)
            state.SkipWithError("not drawn");
        CopyRows(kept.Picture(), changed, shown);
        pixels = int64_t{changed.width} * changed.height;
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
    state.counters["repainted_pixels"] = double(pixels);
}

void FullTick(benchmark::State& state) {
    ComposeInput input = Request().input;
    TopDown shown(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        input.curCycle = (input.curCycle + 1) % kCycles;
        Surface565 surface; // made anew at every paint, as the paint did
        surface.Create(kWidth, kHeight);
        if (ComposeStyledView(input, PictureStyle{}, kZoom, 0, 0, surface) != ComposeOutcome::Drawn)
            state.SkipWithError("not drawn");
        CopyRows(surface, {0, 0, kWidth, kHeight}, shown);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
    state.counters["repainted_pixels"] = double(kWidth) * kHeight;
}

} // namespace

void RegisterTickBenchmarks(int repetitions) {
    ConfigureTimed(benchmark::RegisterBenchmark("view_tick/ours", KeptTick), repetitions);
    ConfigureTimed(benchmark::RegisterBenchmark("view_tick/anchor", FullTick), repetitions);
}
