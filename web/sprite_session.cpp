/*
 * Holds one sprite and makes pictures and pixel readouts of it. Open replaces the sprite and must
 * come first; Render and Readout each build a SpriteFrame over it from the request. Render
 * composes into a 565 surface, zooms into a second if asked, and keeps the RGBA result in the
 * session. Failures in Open and Render go through Fail; a later success does not clear error(), so
 * go by the returned bool.
 */
#include "web/sprite_session.h"

#include "cli/open_container.h"
#include "container/fault_text.h"
#include "export/rgba_frame.h"
#include "export/sprite_export.h"
#include "export/sprite_frame.h"
#include "viewer/compose/backdrop.h"
#include "viewer/compose/pixel_readout.h"
#include "viewer/compose/styled_compose.h"

namespace {

// Like the selection bar: 0 to count - 1, and 0 when the count is not positive.
int32_t Clamp(int32_t value, int32_t count) {
    // The upper bound goes first so that a count of 0 works: value 0 becomes -1 here, then 0
    // below. With count 5, value 7 gives 4.
    if (value >= count)
        value = count - 1;
    return value < 0 ? 0 : value;
}

PictureStyle StyleOf(const PageView& request) {
    PictureStyle style;
    style.mode = request.mode;
    return style;
}

} // namespace

bool SpriteSession::Fail(const std::string& reason) {
    m_error = reason;
    return false;
}

bool SpriteSession::Open(const std::string& path) {
    // Dropped before the first check that can fail, so a failed open leaves no earlier sprite to
    // draw.
    m_sprite = LoadedSprite{};
    m_warning.clear();
    std::string error;
    if (!CanOpenContainerFile(path, &error))
        return Fail(error);
    const ContainerStatus status = LoadSprite(path.c_str(), LoadOptions{}, &m_sprite);
    if (!status.ok()) {
        // The load writes straight into m_sprite, so whatever a failed one left there is
        // discarded.
        m_sprite = LoadedSprite{};
        return Fail(ContainerFaultText(path, status));
    }
    m_path = path;
    // Views count from 0, so the number loaded is also the index of the first that did not: with 0
    // to 2 loaded, the warning names view 3. Stopping at kTyxMaxViews is not damage.
    if (Views() < m_sprite.views && Views() < kTyxMaxViews)
        m_warning = path + ": " + DamagedViewReason(Views());
    return true;
}

int32_t SpriteSession::Views() const {
    return LoadedViews(m_sprite);
}

int32_t SpriteSession::Cycles() const {
    return m_sprite.header.cycles;
}

void SpriteSession::FrameSizeOf(int32_t view, int32_t* width, int32_t* height) const {
    // Only the size is wanted; the tints just fill the constructor's argument.
    const uint32_t black[kTintColors] = {};
    const SpriteFrame frame(m_sprite, view, 0, black);
    FrameSize(frame.input(), width, height);
}

int32_t SpriteSession::FrameWidth(int32_t view) const {
    int32_t width = 0;
    int32_t height = 0;
    FrameSizeOf(view, &width, &height);
    return width;
}

int32_t SpriteSession::FrameHeight(int32_t view) const {
    int32_t width = 0;
    int32_t height = 0;
    FrameSizeOf(view, &width, &height);
    return height;
}

bool SpriteSession::Render(const PageView& request) {
    const SpriteFrame frame(m_sprite, Clamp(request.view, Views()), Clamp(request.cycle, Cycles()),
                            request.colors);
    const ComposeInput& input = frame.input();
    if (!NeedsSurface(input))
        return Fail(m_path + ": nothing is drawn: the sprite has " + std::to_string(input.cycles) +
                    " cycles");
    int32_t width = 0;
    int32_t height = 0;
    FrameSize(input, &width, &height);
    if (width <= 0 || height <= 0)
        return Fail(m_path + ": the frame is empty (" + std::to_string(width) + "x" +
                    std::to_string(height) + ")");
    Surface565 surface;
    if (!surface.Create(width, height))
        return Fail("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                    " surface");
    const ComposeOutcome outcome =
        ComposeStyledView(input, StyleOf(request), ZoomFactor{}, 0, 0, surface);
    if (outcome != ComposeOutcome::Drawn) {
        // Text can be null, which std::string must not be built from.
        const char* text = OutcomeText(outcome);
        return Fail(text ? text : "nothing is drawn");
    }
    Surface565 zoomed;
    // A zoom of 1 or less, even a negative one, keeps the picture at frame size.
    const bool zooms = request.zoom > 1;
    if (zooms && !ZoomSurfaceNearest(surface, request.zoom, zoomed))
        return Fail("cannot zoom a " + std::to_string(width) + "x" + std::to_string(height) +
                    " picture " + std::to_string(request.zoom) + " times");
    RgbaFrame rgba;
    if (!SurfaceToRgba(zooms ? zoomed : surface, rgba))
        return Fail("out of memory");
    // Stored only once every step has succeeded, so a failed Render keeps the previous picture
    // with its matching size. Success replaces the buffer, so pointers taken from Pixels() earlier
    // must be fetched again.
    m_pixels = std::move(rgba.pixels);
    m_width = rgba.width;
    m_height = rgba.height;
    return true;
}

std::string SpriteSession::Readout(const PageView& request, int32_t x, int32_t yFromTop) const {
    const SpriteFrame frame(m_sprite, Clamp(request.view, Views()), Clamp(request.cycle, Cycles()),
                            request.colors);
    // Sizes here are unzoomed and request.zoom is ignored: at zoom 3, picture pixel (10, 7) must
    // be passed as (3, 2).
    int32_t width = 0;
    int32_t height = 0;
    FrameSize(frame.input(), &width, &height);
    const uint16_t beneath = BackdropPixelAt(StyleOf(request), x, yFromTop, width, height);
    PixelReadout readout;
    if (!ReadFramePixel(frame.input(), request.mode, x, yFromTop, beneath, readout))
        return "";
    return ReadoutText(readout);
}
