// The functions the page's worker calls. One sprite is open at a time; every
// result that is not a number is left in a buffer the worker copies out.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "export/rgba_frame.h"
#include "viewer/compose/mask_legend.h"
#include "viewer/compose/playback_schedule.h"
#include "web/sprite_session.h"

namespace {

SpriteSession& Session() {
    static SpriteSession session;
    return session;
}

std::string& Text() {
    static std::string text;
    return text;
}

PageView ViewOf(int32_t view, int32_t cycle, const uint32_t* colors, int32_t mode, int32_t zoom) {
    PageView request;
    request.view = view;
    request.cycle = cycle;
    for (int i = 0; i < kTintColors; ++i)
        request.colors[i] = colors[i];
    request.mode = static_cast<PictureMode>(mode);
    request.zoom = zoom;
    return request;
}

} // namespace

extern "C" {

// 1 when the file at `path` opened; else 0 and tyx_text() gives the reason.
EMSCRIPTEN_KEEPALIVE int tyx_open(const char* path) {
    const bool opened = Session().Open(path);
    Text() = opened ? Session().Warning() : Session().error();
    return opened ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tyx_text() {
    return Text().c_str();
}
EMSCRIPTEN_KEEPALIVE int tyx_views() {
    return Session().Views();
}
EMSCRIPTEN_KEEPALIVE int tyx_cycles() {
    return Session().Cycles();
}
EMSCRIPTEN_KEEPALIVE int tyx_frame_width(int view) {
    return Session().FrameWidth(view);
}
EMSCRIPTEN_KEEPALIVE int tyx_frame_height(int view) {
    return Session().FrameHeight(view);
}

// 1 with the picture in tyx_pixels(); else 0 and tyx_text() gives the reason.
// `colors` points at eight COLORREFs; `mode` is a PictureMode.
EMSCRIPTEN_KEEPALIVE int tyx_render(int view, int cycle, const uint32_t* colors, int mode,
                                    int zoom) {
    const bool drawn = Session().Render(ViewOf(view, cycle, colors, mode, zoom));
    Text() = drawn ? "" : Session().error();
    return drawn ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* tyx_pixels() {
    return Session().Pixels().data();
}
EMSCRIPTEN_KEEPALIVE int tyx_pixels_width() {
    return Session().PixelsWidth();
}
EMSCRIPTEN_KEEPALIVE int tyx_pixels_height() {
    return Session().PixelsHeight();
}

// The readout of frame pixel (x, y from the top) in tyx_text().
EMSCRIPTEN_KEEPALIVE const char* tyx_readout(int view, int cycle, const uint32_t* colors, int mode,
                                             int x, int y) {
    Text() = Session().Readout(ViewOf(view, cycle, colors, mode, 1), x, y);
    return Text().c_str();
}
}

// The mask legend's row for `code`: "name\trule" in tyx_text(), and its false
// colour as 0xRRGGBB widened the way pictures are.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tyx_legend(int code) {
    const MaskCodeEntry& entry = MaskCodeLegend(static_cast<uint8_t>(code));
    Text() = std::string(entry.name) + "\t" + entry.rule;
    return Text().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int tyx_legend_color(int code) {
    uint8_t rgb[3];
    Widen565(MaskCodeLegend(static_cast<uint8_t>(code)).falseColor, rgb);
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

// Playback's cycle order: frames in one period (the order repeats after it),
// and the cycle frame n shows, as the desktop program plays.
extern "C" EMSCRIPTEN_KEEPALIVE int tyx_playback_period(int cycles, int pingpong) {
    if (cycles <= 1)
        return 1;
    return pingpong ? 2 * cycles - 2 : cycles;
}

extern "C" EMSCRIPTEN_KEEPALIVE int tyx_playback_cycle(int frame, int start, int cycles,
                                                       int pingpong) {
    return CycleOfFrame(frame, start, cycles,
                        pingpong ? PlaybackMode::PingPong : PlaybackMode::Loop);
}
