// One picture of a document window kept between paints: the window's own,
// or one cell's in the all-views mode. It recomposes only what a change
// touched (the frame's rectangle over the kept backdrop) and says which part
// of the widget has to be painted again; painting copies just that part.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "viewer/compose/kept_picture.h"
#include "viewer/tyx_doc.h"
#include "viewer/view_options.h"
#include "viewer/view_overlay.h"

class QPainter;

class WindowPicture {
public:
    // Brings the picture to frame `cycle` of view `view` at `options` in
    // `area` (widget coordinates) and adds to `changed` the part of the
    // widget that now differs from what was painted. False when the surface
    // cannot be made: nothing may be shown then.
    bool Refresh(const CTyxDoc& doc, const ViewOptions& options, QRect area, int32_t view,
                 int32_t cycle, QRegion* changed);
    // Draws the picture, or its error text, and the overlay; only the part
    // inside `clip` is copied.
    void Draw(QPainter& painter, const CTyxDoc& doc, const ViewOptions& options, QRect clip) const;

private:
    // What the overlay depends on beyond the picture's pixels.
    struct OverlayKey {
        bool tile = false, legend = false;
        QRect frame;
        ZoomFactor zoom;
        friend bool operator==(const OverlayKey&, const OverlayKey&) = default;
    };
    static OverlayKey OverlayKeyOf(const ViewOptions& options, const PictureOnScreen& where);
    void CopyToImage(const Surface565& picture, const PixelRect& rect);
    // The picture with the cycles before and after `cycle` ghosted under it;
    // false when there is nothing to ghost (one cycle, or an error shown).
    bool MakeOnionSkin(const CTyxDoc& doc, const PictureRequest& request, int32_t view,
                       int32_t cycle);

    KeptPicture m_kept;
    KeptPicture m_ghosts[2]; // the previous and the next cycle, for the onion skin
    Surface565 m_onion;      // the kept picture with the ghosts laid in
    QImage m_image;          // the picture top-down in 32 bits, which Qt copies as they are
    QRect m_area;
    PictureOnScreen m_where;
    OverlayKey m_overlay;
    bool m_damaged = false;  // the view's image did not decode: its text stands in
    bool m_wasOnion = false; // the last picture had ghosts, which a change may move
};

// What stands for the picture of a view whose image did not decode.
inline constexpr char kImageDamagedText[] = "Image damaged";

// The red text on black that stands for the picture in `area`.
void DrawErrorPicture(QPainter& painter, QRect area, const char* text);
// A bottom-up RGB565 surface as a top-down image.
QImage SurfaceImage(const Surface565& surface);
// An RGB565 pixel as Qt widens it to 32 bits.
uint32_t Rgb565To32(uint16_t p);
