// The status bar's facts about the sprite in a document window.
#pragma once

#include <QString>

#include "viewer/compose/zoom.h"

class CTyxDoc;

// "Outdoors" and so on for the scale bit of the flags, "" when none is set.
QString ScaleName(uint32_t flags);
// Views, cycles, frame size, scale, offsets, tile geometry, the current view and cycle.
QString SpriteFacts(const CTyxDoc& doc);
// "200 %", "33 %".
QString ZoomText(ZoomFactor zoom);
