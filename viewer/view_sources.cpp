/*
 * Makes sprite frames from a document's sprite and colours for the compositing code.
 */
#include "viewer/view_sources.h"

SpriteFrame FrameOf(const CTyxDoc& doc, int32_t view, int32_t cycle) {
    return SpriteFrame(doc.Sprite(), view, cycle, doc.m_colors);
}

SpriteFrame CurrentFrameOf(const CTyxDoc& doc) {
    return FrameOf(doc, doc.m_nCurView, doc.m_nCurCycle);
}
