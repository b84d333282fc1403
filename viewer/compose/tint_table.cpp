/*
 * Splits the tint colours into 16-bit pixel channels ahead of drawing, so TintColor565 only packs
 * three values; its i must be 0 to kTintColors - 1.
 */
#include "viewer/compose/tint_table.h"

#include "viewer/compose/rgb565.h"

TintTable MakeTintTable(const uint32_t colors[kTintColors]) {
    TintTable table;
    for (int i = 0; i < kTintColors; ++i) {
        const uint32_t c = colors[i];
        // For example, 0x00FF8040 gives red 8, green 32, blue 31.
        table.r5[i] = static_cast<uint8_t>((c & 0xFF) >> 3);
        table.g6[i] = static_cast<uint8_t>(((c >> 8) & 0xFF) >> 2);
        table.b5[i] = static_cast<uint8_t>(((c >> 16) & 0xFF) >> 3);
    }
    return table;
}

uint16_t TintColor565(const TintTable& table, int i) {
    return Pack565(table.r5[i], table.g6[i], table.b5[i]);
}
