// A window's picture kept from one paint to the next. The backdrop depends
// only on the surface size and the backdrop style, so it is made once for
// them and kept; a new frame (a step, a playback tick, another zoom, scroll,
// mode or tint) puts the backdrop back where the last frame lay and composes
// the new frame over it, and tells which pixels may have changed. The
// pixels are always those a full recompose gives.
#pragma once

#include <cstdint>

#include "viewer/compose/compose.h"
#include "viewer/compose/picture_style.h"
#include "viewer/compose/styled_compose.h"
#include "viewer/compose/zoom.h"

// Columns x .. x + width - 1 and rows y .. y + height - 1, counted from the
// top-left corner of the surface.
struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect BoundingRect(const PixelRect& a, const PixelRect& b);

// Where ComposeZoomedFrame may write for a frame fw x fh at `zoom` and the
// scroll offsets on a width x height surface: the visible part of the
// zoomed frame (empty when the frame is empty).
PixelRect ZoomedFrameRect(int32_t fw, int32_t fh, ZoomFactor zoom, int32_t scrollX, int32_t scrollY,
                          int32_t width, int32_t height);

struct PictureRequest {
    ComposeInput input;
    PictureStyle style;
    ZoomFactor zoom;
    int32_t scrollX = 0, scrollY = 0;
    int32_t width = 0, height = 0; // the surface
};

class KeptPicture {
public:
    // Brings the picture to `request` and gives in `changed` the pixels that
    // may differ from the picture before: empty when nothing does, the whole
    // surface when the backdrop was made anew or the outcome changed. False
    // (and a picture forgotten) when the surfaces cannot be made.
    bool Update(const PictureRequest& request, PixelRect* changed);
    // Forgets the picture: the next Update makes it whole.
    void Reset();

    ComposeOutcome Outcome() const { return m_outcome; }
    const Surface565& Picture() const { return m_picture; }
    // The backdrop alone, at the picture's size.
    const Surface565& Backdrop() const { return m_backdrop; }

private:
    struct BackdropKey {
        int32_t width = 0, height = 0;
        BackdropKind kind = BackdropKind::Grid;
        uint32_t solidColor = 0;
        friend bool operator==(const BackdropKey&, const BackdropKey&) = default;
    };
    static BackdropKey BackdropKeyOf(const PictureRequest& request);
    bool SameFrame(const PictureRequest& request) const;
    bool MakeBackdrop(const PictureRequest& request);
    void RestoreBackdrop(const PixelRect& rect);

    bool m_valid = false;
    BackdropKey m_backdropKey;
    PictureRequest m_last{};
    MaskSource m_lastMask{};
    Surface565 m_backdrop, m_picture;
    ComposeOutcome m_outcome = ComposeOutcome::NothingDrawn;
    PixelRect m_frame; // where the last frame may have written
    StyledFrame m_styled;
};
