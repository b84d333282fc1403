#include "image/bmp.h"

#include <cstddef>
#include <cstring>
#include <limits>

#include "platform/cursor.h"

namespace {

// What a read holds besides the block (the block's handle, the open file):
// counted against the file's bound with the block.
constexpr uint64_t kReaderBookkeeping = 4096;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
// The later info header kinds only append fields (masks, colour space) to the
// 40-byte one; 108 and 124 are what image editors write by default.
constexpr uint32_t kLongHeaderSizes[] = {52, 56, 108, 124};
constexpr uint32_t kMaxHeaderSize = 124;
constexpr uint16_t kBmpSignature = 0x4D42; // "BM"
// No colour table of a readable bit count needs more.
constexpr uint32_t kMaxColors = 256;
// One read call moves at most this much, so any count fits its 32-bit size.
constexpr uint32_t kReadChunk = 1u << 30;

struct FileHeader {
    uint16_t bfType = 0;
    uint32_t bfSize = 0;
    uint32_t bfOffBits = 0;
};

uint16_t U16At(const uint8_t* bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

uint32_t U32At(const uint8_t* bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Reads up to `size` bytes; `*got` tells how many arrived before the end of
// the file. False only when the read itself fails.
bool ReadAvailable(FileHandle file, uint8_t* buffer, uint64_t size, uint64_t* got) {
    *got = 0;
    while (*got < size) {
        uint64_t left = size - *got;
        uint32_t chunk = left < kReadChunk ? static_cast<uint32_t>(left) : kReadChunk;
        uint32_t n = 0;
        if (!FileRead(file, buffer + *got, chunk, &n))
            return false;
        if (n == 0)
            break;
        *got += n;
    }
    return true;
}

bool ReadExactly(FileHandle file, uint8_t* buffer, uint64_t size) {
    uint64_t got;
    return ReadAvailable(file, buffer, size, &got) && got == size;
}

bool ReadFileHeader(FileHandle file, FileHeader* header) {
    uint8_t bytes[kFileHeaderSize];
    if (!ReadExactly(file, bytes, sizeof bytes))
        return false;
    header->bfType = U16At(bytes, 0);
    header->bfSize = U32At(bytes, 2);
    header->bfOffBits = U32At(bytes, 10);
    return true;
}

BITMAPINFOHEADER ParseInfoHeader(const uint8_t* bytes) {
    BITMAPINFOHEADER h;
    h.biSize = U32At(bytes, 0);
    h.biWidth = static_cast<int32_t>(U32At(bytes, 4));
    h.biHeight = static_cast<int32_t>(U32At(bytes, 8));
    h.biPlanes = U16At(bytes, 12);
    h.biBitCount = U16At(bytes, 14);
    h.biCompression = U32At(bytes, 16);
    h.biSizeImage = U32At(bytes, 20);
    h.biXPelsPerMeter = static_cast<int32_t>(U32At(bytes, 24));
    h.biYPelsPerMeter = static_cast<int32_t>(U32At(bytes, 28));
    h.biClrUsed = U32At(bytes, 32);
    h.biClrImportant = U32At(bytes, 36);
    return h;
}

bool IsLongHeaderSize(uint32_t size) {
    for (uint32_t known : kLongHeaderSizes)
        if (size == known)
            return true;
    return false;
}

// The first 40 bytes of the info header; the rest of a longer kind is read
// past so that the colour table comes next. The block keeps a 40-byte header.
bool ReadInfoHeader(FileHandle file, BITMAPINFOHEADER* header) {
    uint8_t bytes[kMaxHeaderSize];
    if (!ReadExactly(file, bytes, kInfoHeaderSize))
        return false;
    *header = ParseInfoHeader(bytes);
    if (header->biSize == kCoreHeaderSize)
        return false;
    if (header->biSize == kInfoHeaderSize)
        return true;
    if (!IsLongHeaderSize(header->biSize) ||
        !ReadExactly(file, bytes + kInfoHeaderSize, header->biSize - kInfoHeaderSize))
        return false;
    header->biSize = kInfoHeaderSize;
    return true;
}

// Plain bottom-up rows of 1, 4, 8 or 24 bits, the only layouts the rest of
// the system walks.
bool IsReadableLayout(const BITMAPINFOHEADER& h) {
    bool knownDepth =
        h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24;
    return knownDepth && h.biCompression == BI_RGB && h.biWidth >= 0 && h.biHeight >= 0;
}

uint32_t ColorCount(const BITMAPINFOHEADER& h) {
    if (h.biClrUsed != 0)
        return h.biClrUsed;
    return h.biBitCount == 24 ? 0 : 1u << h.biBitCount;
}

// A file that ends early still gives a block of all its rows (zero where
// the file stops), but a file can only justify so much memory: the whole
// block, header and colour table with the rows, and the reader's own state,
// within its allocation bound.
bool FileJustifiesBlock(const BITMAPINFOHEADER& h, uint64_t rows, uint64_t fileSize) {
    const uint64_t block = kInfoHeaderSize + uint64_t{4} * ColorCount(h) + rows;
    return block + kReaderBookkeeping <= AllocationBound(fileSize);
}

// biSizeImage as the block records it: exactly the rows the header promises.
// A smaller value is raised so that whoever walks stride x height bytes stays
// inside the block; a larger one is lowered, as bytes past the rows are no
// pixels (and a few header bytes must not make a block of gigabytes).
bool PixelBytes(const BITMAPINFOHEADER& h, uint64_t fileSize, uint32_t* size) {
    uint64_t width = static_cast<uint64_t>(h.biWidth);
    uint64_t height = static_cast<uint64_t>(h.biHeight);
    if (!WithinPictureCeiling(width, height))
        return false;
    uint64_t rows = DibStride(width, h.biBitCount) * height;
    if (rows > std::numeric_limits<uint32_t>::max() || !FileJustifiesBlock(h, rows, fileSize))
        return false;
    *size = static_cast<uint32_t>(rows);
    return true;
}

// Owns the block being read: unlocks and frees it on every way out, unless
// released.
class BlockInProgress {
public:
    explicit BlockInProgress(MemHandle block) : m_block(block) {}
    ~BlockInProgress() {
        if (m_bytes)
            MemUnlock(m_block);
        MemFree(m_block);
    }
    BlockInProgress(const BlockInProgress&) = delete;
    BlockInProgress& operator=(const BlockInProgress&) = delete;

    uint8_t* lock() { return m_bytes = static_cast<uint8_t*>(MemLock(m_block)); }
    MemHandle release() {
        if (m_bytes)
            MemUnlock(m_block);
        m_bytes = nullptr;
        MemHandle block = m_block;
        m_block = nullptr;
        return block;
    }

private:
    MemHandle m_block;
    uint8_t* m_bytes = nullptr;
};

// Reads up to `size` bytes to `at`; what the file does not supply is zero, so
// that a short file gives the same block on every run.
bool ReadOrZero(FileHandle file, uint8_t* at, uint64_t size) {
    uint64_t got;
    if (!ReadAvailable(file, at, size, &got))
        return false;
    std::memset(at + got, 0, size - got);
    return true;
}

// The header has been checked: makes the block at its final size at once
// (no smaller block lives beside it) and reads the colour table and the rows
// into it (either may stop short at the end of the file).
MemHandle ReadTableAndRows(FileHandle file, const FileHeader& fileHeader,
                           const BITMAPINFOHEADER& h) {
    uint64_t tableBytes = uint64_t{4} * DibNumColors(&h);
    MemHandle made = MemAlloc(kInfoHeaderSize + tableBytes + h.biSizeImage, false);
    if (!made)
        return nullptr;
    BlockInProgress block(made);
    uint8_t* bytes = block.lock();
    if (!bytes)
        return nullptr;
    std::memcpy(bytes, &h, sizeof h);
    if (!ReadOrZero(file, bytes + kInfoHeaderSize, tableBytes))
        return nullptr;
    uint8_t* rows = bytes + kInfoHeaderSize + tableBytes;
    // A seek past the end is allowed; the reads there give nothing.
    if (fileHeader.bfOffBits != 0 && !FileSeek(file, fileHeader.bfOffBits))
        return nullptr;
    if (!ReadOrZero(file, rows, h.biSizeImage))
        return nullptr;
    return block.release();
}

// What a caller holds a read to beyond the file's own bounds.
struct BmpLimits {
    bool fourBitOnly = false;
    AllocationBudget* budget = nullptr;
};

bool FitsLimits(const BITMAPINFOHEADER& h, const BmpLimits& limits) {
    if (limits.fourBitOnly && h.biBitCount != 4)
        return false;
    const uint64_t block = kInfoHeaderSize + uint64_t{4} * DibNumColors(&h) + h.biSizeImage;
    return !limits.budget || limits.budget->Take(block);
}

MemHandle ReadBmpWithin(FileHandle file, const BmpLimits& limits) {
    FileHeader fileHeader;
    if (!ReadFileHeader(file, &fileHeader) || fileHeader.bfType != kBmpSignature)
        return nullptr;
    BITMAPINFOHEADER h;
    if (!ReadInfoHeader(file, &h) || !IsReadableLayout(h))
        return nullptr;
    uint32_t colors = ColorCount(h);
    if (colors > kMaxColors)
        return nullptr;
    h.biClrUsed = colors;
    uint64_t fileSize = 0;
    if (!FileSize(file, &fileSize))
        fileSize = 0; // only the bound every file gets
    if (!PixelBytes(h, fileSize, &h.biSizeImage) || !FitsLimits(h, limits))
        return nullptr;
    return ReadTableAndRows(file, fileHeader, h);
}

} // namespace

MemHandle LoadMaskBmpFile(const char* path, AllocationBudget& budget) {
    ScopedFile file(FileOpenRead(path, FileSharing::Read));
    if (!file.valid())
        return nullptr;
    BmpLimits limits;
    limits.fourBitOnly = true;
    limits.budget = &budget;
    return ReadBmpWithin(file.get(), limits);
}

MemHandle LoadBmpFile(const char* path, bool showWaitCursor) {
    if (showWaitCursor)
        SetPlatformCursor(CursorShape::Wait);
    MemHandle block = nullptr;
    ScopedFile file(FileOpenRead(path, FileSharing::Read));
    if (file.valid())
        block = ReadBmp(file.get());
    file.close();
    if (showWaitCursor)
        SetPlatformCursor(CursorShape::Arrow);
    return block;
}

MemHandle ReadBmp(FileHandle file) {
    return ReadBmpWithin(file, BmpLimits{});
}
