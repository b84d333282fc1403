// The TYX container: one zlib stream holding a 47-byte header and the member
// records (u32 length + the member file's bytes), all little-endian.
#pragma once

#include <cstdint>

inline constexpr uint32_t TYXF_MASK = 0x00000001;
inline constexpr uint32_t TYXF_CLOSEUP = 0x00010000;
inline constexpr uint32_t TYXF_INDOORS = 0x00020000;
inline constexpr uint32_t TYXF_OUTDOORS = 0x00040000;
inline constexpr uint32_t TYXF_AREA = 0x00080000;

inline constexpr char kTyxMagic[4] = {'T', 'Y', 'X', ' '};
inline constexpr int kTyxHeaderSize = 47;
inline constexpr int kTyxMaxViews = 8;
inline constexpr int kPathLimit = 260; // buffer bytes: at most 259 characters
inline constexpr int kPackLevel = 6;

// The header fields after the magic, as written. `reserved` is written as 0
// and never looked at.
struct TyxHeader {
    uint32_t reserved = 0;
    uint32_t flags = 0;
    int32_t cycles = 1;
    int32_t views = 1;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t tileMidX = 0;
    int32_t tileMidY = 0;
    char extension[3] = {'J', 'P', 'G'};
};
