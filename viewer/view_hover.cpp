/*
 * Turns a pointer position back into a source pixel by undoing the zoom and scroll, then reads
 * that pixel together with the backdrop colour beneath it. The placement comes from
 * PictureOnScreenOf, which the overlay uses too, so both agree on where the frame lies.
 */
#include "viewer/view_hover.h"

#include "viewer/compose/backdrop.h"
#include "viewer/compose/pixel_readout.h"
#include "viewer/view_overlay.h"
#include "viewer/view_sources.h"
#include "viewer/view_style.h"

std::string HoverReadout(const CTyxDoc& doc, const ViewOptions& options, QRect area, QPoint point) {
    const int32_t view = doc.m_nCurView, cycle = doc.m_nCurCycle;
    if (options.allViews || doc.m_nCycles <= 0 || !area.contains(point))
        return {};
    const PictureOnScreen where = PictureOnScreenOf(doc, options, area, view, cycle);
    if (!where.frame.contains(point))
        return {};
    // The lower bound of 1 rules out a division by zero, and 64 bits keep the products below from
    // overflowing. The offset is not negative here, so division rounds down: at 3:1, offsets 3 to
    // 5 all give source pixel 1.
    const int64_t up = std::max(where.zoom.up, 1), down = std::max(where.zoom.down, 1);
    const int32_t x = int32_t((point.x() - where.frame.left()) * down / up);
    const int32_t y = int32_t((point.y() - where.frame.top()) * down / up);
    const PictureStyle style = StyleOf(options);
    const uint16_t beneath = BackdropPixelAt(style, point.x() - area.left(), point.y() - area.top(),
                                             area.width(), area.height());
    const SpriteFrame frame = FrameOf(doc, view, cycle);
    const ComposeInput& input = frame.input();
    PixelReadout readout;
    if (!ReadFramePixel(input, style.mode, x, y, beneath, readout))
        return {};
    return ReadoutText(readout);
}
