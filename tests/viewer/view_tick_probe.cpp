// view_tick_probe: the whole cost of a playback tick in a real window, the
// window system's copy included: a 256 x 256 frame at 4x in a 1920 x 1080
// window, cycle after cycle. Not a test and not part of `make bench` (that
// one builds without a window system): built with the tests, run by hand,
// for example QT_QPA_PLATFORM=offscreen build/tests/viewer/view_tick_probe.
//
// Prints the median and the 95th percentile of three ways a tick repaints:
// the view's own step, the view's playback tick (on a clock moved one period
// per tick), and a full repaint after the document was changed from outside
// (as the selection bar does).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "image/dib.h"
#include "platform/memory_block.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFrame = 256, kCycles = 4, kTicks = 400;

// Moved one period per tick by hand.
class ProbeClock : public PlaybackClock {
public:
    int64_t Nanos() const override { return now; }
    int64_t now = 0;
};

// Four figures side by side: a gradient with a little noise.
MemHandle StripBlock() {
    const int width = kFrame * kCycles;
    MemHandle block = CreateDib(width, kFrame, 16);
    void* dib = block ? MemLock(block) : nullptr;
    if (!dib)
        return block;
    const size_t stride = DibStride(width, 16);
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t noise = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 28;
            const uint16_t p = uint16_t((x / 8 % 32) << 11 | ((y / 4 + noise) % 64) << 5 | noise);
            std::memcpy(DibBits(dib) + size_t(y) * stride + size_t(x) * 2, &p, 2);
        }
    MemUnlock(block);
    return block;
}

// Every kind of code in bands: transparent ground, opaque, tints, blend, shadow.
MemHandle MaskBlock() {
    MemHandle block = CreateDib(kFrame, kFrame, 4);
    void* dib = block ? MemLock(block) : nullptr;
    if (!dib)
        return block;
    const int stride = int(DibStride(kFrame, 4));
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; x += 2) {
            const int r2 = (x - 128) * (x - 128) + (y - 128) * (y - 128);
            const uint8_t code = r2 > 110 * 110   ? 0
                                 : r2 > 100 * 100 ? 4
                                                  : uint8_t(2 + (x / 16 + y / 16) % 14);
            DibBits(dib)[y * stride + x / 2] = uint8_t(code << 4 | code);
        }
    MemUnlock(block);
    return block;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %6.3f ms   95th percentile %6.3f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 95 / 100]);
}

std::vector<double> Time(const std::function<void()>& tick) {
    std::vector<double> ms;
    for (int i = 0; i < kTicks; ++i) {
        QElapsedTimer timer;
        timer.start();
        tick();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        QApplication::processEvents(); // anything the tick left for later
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LoadedSprite sprite;
    sprite.header.views = 1;
    sprite.header.cycles = kCycles;
    sprite.views = 1;
    sprite.headerRead = true;
    sprite.images[0].reset(StripBlock());
    sprite.masks[0].reset(MaskBlock());
    CTyxDoc doc;
    doc.TakeSprite(std::move(sprite), ContainerStatus{}); // freed with the document
    CTyxView view;
    view.m_pDocument = &doc;
    view.resize(kWidth, kHeight);
    view.show();
    ViewOptions options = view.Options();
    options.zoom = ZoomFactor{4, 1};
    view.SetOptions(options);
    view.repaint();
    QApplication::processEvents();

    Report("step (Right)", Time([&] { view.StepCycle(1); }));
    ProbeClock clock;
    view.SetPlaybackClock(&clock);
    view.SetFps(60);
    view.TogglePlay();
    Report("playback tick (60 fps)", Time([&] {
               clock.now += kNanosPerSecond / 60 + 1;
               view.AdvancePlayback();
           }));
    view.StopPlaying();
    Report("changed from outside, whole window repainted", Time([&] {
               doc.m_nCurCycle = (doc.m_nCurCycle + 1) % kCycles;
               view.repaint();
           }));
    view.m_pDocument = nullptr;
    return 0;
}
