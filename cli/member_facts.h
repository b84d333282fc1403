// What one member file on disk turns out to be, for check: whether it opens,
// decodes, and (for a mask) how it is laid out and which codes it uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class FileState {
    Fine,
    Missing,    // no such file (or more than one matches it without regard to case)
    Unreadable, // it exists but cannot be opened or read
    TooLarge,   // 4 GiB or more: no record can hold it
};

struct ImageFacts {
    FileState state = FileState::Missing;
    int systemError = 0;
    bool isJpeg = false;  // it starts as a JPEG file does
    bool decoded = false; // the whole picture decoded without damage
    int32_t width = 0, height = 0;
};

struct MaskFacts {
    FileState state = FileState::Missing;
    int systemError = 0;
    bool isBmp = false; // "BM" and an info header the reader knows
    int32_t width = 0, height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    bool topDown = false;
    bool readable = false; // the BMP reader made a block of it
    // For a readable 4-bit mask: pixels of each code, and per column the
    // pixels whose code draws something (any but the left-out codes).
    std::array<uint64_t, 16> codeCounts{};
    std::vector<uint32_t> drawnInColumn;
};

// Codes whose pixel is left out: 0 (transparent) and the four that have no
// rule of their own.
bool IsLeftOutCode(int code);

// Opens the file the way the packer does (a composed name also finds a file
// that differs only in case) and reads what it can.
ImageFacts InspectImage(const std::string& path);
MaskFacts InspectMask(const std::string& path);
