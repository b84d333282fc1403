// The TYX container: one zlib stream holding a 47-byte header and the member
// records (u32 length + the member file's bytes), all little-endian.
#pragma once

#include <cstdint>

#include "container/sprite_geometry.h"
#include "platform/file.h"

inline constexpr uint32_t TYXF_MASK = 0x00000001;
inline constexpr uint32_t TYXF_CLOSEUP = 0x00010000;
inline constexpr uint32_t TYXF_INDOORS = 0x00020000;
inline constexpr uint32_t TYXF_OUTDOORS = 0x00040000;
inline constexpr uint32_t TYXF_AREA = 0x00080000;

// The scale class's name ("closeup", "indoors", "outdoors", "area") when
// exactly one scale bit is set, else null.
inline const char* ScaleClassName(uint32_t flags) {
    switch (flags & (TYXF_CLOSEUP | TYXF_INDOORS | TYXF_OUTDOORS | TYXF_AREA)) {
    case TYXF_CLOSEUP:
        return "closeup";
    case TYXF_INDOORS:
        return "indoors";
    case TYXF_OUTDOORS:
        return "outdoors";
    case TYXF_AREA:
        return "area";
    default:
        return nullptr;
    }
}

inline constexpr char kTyxMagic[4] = {'T', 'Y', 'X', ' '};
inline constexpr int kTyxHeaderSize = 47;
inline constexpr int kTyxMaxViews = 8;
// Room for a temporary file's path: the Windows limit of 259 characters and
// a terminator.
inline constexpr int kPathLimit = 260;
// Composed paths (base, members, output) are limited where the system limits
// them: 259 characters on Windows, any length elsewhere.
inline constexpr size_t kMaxComposedPath = kPathLengthLimit;
inline constexpr int kPackLevel = 6;

// The header fields after the magic, as written. `reserved` is written as 0
// and never looked at.
struct TyxHeader : SpriteGeometry {
    uint32_t reserved = 0;
    char extension[3] = {'J', 'P', 'G'};
};
