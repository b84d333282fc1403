#include "image/jpeg.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "image/jpeg_decoder.h"
#include "image/rgb565.h"

namespace {

// One decoder record from ijlInit to its single ijlFree.
class DecoderSession {
public:
    DecoderSession() : m_props{} { m_live = ijlInit(&m_props) == IJL_OK; }
    ~DecoderSession() { finish(); }
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;

    bool live() const { return m_live; }
    // Sets the source (a buffer when size >= 0, else a path) and reads the
    // parameters. False when the record is not live or they cannot be read.
    bool ReadParameters(const void* source, int32_t size) {
        if (!m_live)
            return false;
        if (size >= 0) {
            m_props.JPGBytes = static_cast<const uint8_t*>(source);
            m_props.JPGSizeBytes = static_cast<uint32_t>(size);
        } else {
            m_props.JPGFile = static_cast<const char*>(source);
        }
        IJLIOTYPE mode = size >= 0 ? IJL_JBUFF_READPARAMS : IJL_JFILE_READPARAMS;
        return ijlRead(&m_props, mode) == IJL_OK;
    }
    JPEG_CORE_PROPERTIES& props() { return m_props; }
    void finish() {
        if (m_live)
            ijlFree(&m_props);
        m_live = false;
    }

private:
    JPEG_CORE_PROPERTIES m_props;
    bool m_live = false;
};

// 3 x width rounded up to whole 32-bit words: the 24-bit DIB stride.
uint64_t BgrRowBytes(uint32_t width) {
    return (uint64_t{3} * width + 3) / 4 * 4;
}

// Asks for the picture as BGR rows, bottom-up, at `rows`.
void SetBgrOutput(JPEG_CORE_PROPERTIES& p, uint8_t* rows) {
    uint32_t width = static_cast<uint32_t>(p.JPGWidth);
    p.DIBBytes = rows;
    p.DIBWidth = p.JPGWidth;
    p.DIBHeight = -p.JPGHeight;
    p.DIBChannels = 3;
    p.DIBPadBytes = static_cast<int32_t>(BgrRowBytes(width) - uint64_t{3} * width);
    bool known = p.JPGChannels == 1 || p.JPGChannels == 3;
    p.JPGColor = p.JPGChannels == 1 ? IJL_G : (p.JPGChannels == 3 ? IJL_YCBCR : IJL_OTHER);
    p.DIBColor = known ? IJL_BGR : IJL_OTHER;
}

// Asks for the picture as RGB565 rows, bottom-up, at `rows` (`stride` apart).
void SetRgb565Output(JPEG_CORE_PROPERTIES& p, uint8_t* rows, uint64_t stride) {
    SetBgrOutput(p, rows);
    p.DIBChannels = 2;
    p.DIBColor = p.DIBColor == IJL_BGR ? IJL_RGB565 : IJL_OTHER;
    p.DIBPadBytes = static_cast<int32_t>(stride - uint64_t{2} * static_cast<uint32_t>(p.JPGWidth));
}

// The bytes after the pixels of each row (the pad word of an odd width).
void ZeroRowPads(uint8_t* rows, uint64_t stride, uint64_t rowBytes, uint32_t height) {
    if (rowBytes == stride)
        return;
    for (uint32_t r = 0; r < height; ++r)
        std::memset(rows + stride * r + rowBytes, 0, stride - rowBytes);
}

IJLIOTYPE WholeImageMode(int32_t size) {
    return size >= 0 ? IJL_JBUFF_READWHOLEIMAGE : IJL_JFILE_READWHOLEIMAGE;
}

std::unique_ptr<uint8_t[]> AllocateRows(uint64_t size) {
    if (size > SIZE_MAX)
        return nullptr;
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
}

// Locks a new block and gives its first pixel row. Null when there is no
// block or it cannot be locked; the block is then freed and `block` cleared.
uint8_t* LockRows(MemHandle& block) {
    void* dib = block ? MemLock(block) : nullptr;
    if (!dib) {
        FreeDib(block);
        block = nullptr;
        return nullptr;
    }
    return DibBits(dib);
}

// A new 16-bit block holding the BGR rows converted, row r to row r.
MemHandle BlockFromBgrRows(const uint8_t* rows, uint32_t width, uint32_t height) {
    MemHandle block = CreateDib(width, height, 16);
    uint8_t* bits = LockRows(block);
    if (!bits)
        return nullptr;
    ConvertBgrRowsTo565(rows, BgrRowBytes(width), bits, DibStride(width, 16), width, height);
    MemUnlock(block);
    return block;
}

// Takes the block's bytes from the budget, if there is one, and holds the
// decoder's working memory to what is left.
bool FitBudget(JPEG_CORE_PROPERTIES& p, uint32_t bitCount, AllocationBudget* budget) {
    if (!budget)
        return true;
    const uint64_t block = DibBlockBytes(static_cast<uint32_t>(p.JPGWidth),
                                         static_cast<uint32_t>(p.JPGHeight), bitCount);
    if (!budget->Take(block))
        return false;
    // 0 would mean no limit at all.
    p.maxWorkBytes = std::max<uint64_t>(budget->left(), 1);
    return true;
}

// A read that stopped because the decoder needed more working memory than
// the budget had left counts as the budget's refusal.
void NoteTooLarge(IJLERR read, AllocationBudget* budget) {
    if (budget && read == IJL_TOO_LARGE)
        budget->Refuse();
}

// One pass: each decoded row is converted straight into the block.
MemHandle Decode565(const void* source, int32_t size, AllocationBudget* budget) {
    DecoderSession session;
    if (!session.ReadParameters(source, size))
        return nullptr;
    JPEG_CORE_PROPERTIES& p = session.props();
    uint32_t width = static_cast<uint32_t>(p.JPGWidth);
    uint32_t height = static_cast<uint32_t>(p.JPGHeight);
    if (!FitBudget(p, 16, budget))
        return nullptr;
    // Every pixel is written by the decode, every pad word below.
    MemHandle block = CreateDibForRows(width, height, 16);
    uint8_t* bits = LockRows(block);
    if (!bits)
        return nullptr;
    uint64_t stride = DibStride(width, 16);
    SetRgb565Output(p, bits, stride);
    IJLERR read = ijlRead(&p, WholeImageMode(size));
    session.finish();
    NoteTooLarge(read, budget);
    if (read == IJL_OK)
        ZeroRowPads(bits, stride, uint64_t{2} * width, height);
    MemUnlock(block);
    if (read != IJL_OK) {
        FreeDib(block);
        return nullptr;
    }
    return block;
}

MemHandle Decode24(const char* path, AllocationBudget* budget) {
    DecoderSession session;
    if (!session.ReadParameters(path, -1))
        return nullptr;
    JPEG_CORE_PROPERTIES& p = session.props();
    if (!FitBudget(p, 24, budget))
        return nullptr;
    MemHandle block =
        CreateDib(static_cast<uint32_t>(p.JPGWidth), static_cast<uint32_t>(p.JPGHeight), 24);
    uint8_t* bits = LockRows(block);
    if (!bits)
        return nullptr;
    SetBgrOutput(p, bits);
    // A picture that fails part-way keeps black (zero) rows where none arrived.
    NoteTooLarge(ijlRead(&p, IJL_JFILE_READWHOLEIMAGE), budget);
    session.finish();
    MemUnlock(block);
    return block;
}

} // namespace

MemHandle LoadJpeg565(const void* source, int32_t size) {
    return Decode565(source, size, nullptr);
}

MemHandle LoadJpeg565ByConversion(const void* source, int32_t size) {
    DecoderSession session;
    if (!session.ReadParameters(source, size))
        return nullptr;
    JPEG_CORE_PROPERTIES& p = session.props();
    uint32_t width = static_cast<uint32_t>(p.JPGWidth);
    uint32_t height = static_cast<uint32_t>(p.JPGHeight);
    std::unique_ptr<uint8_t[]> rows = AllocateRows(BgrRowBytes(width) * height);
    if (!rows)
        return nullptr;
    SetBgrOutput(p, rows.get());
    IJLERR read = ijlRead(&p, WholeImageMode(size));
    session.finish();
    if (read != IJL_OK)
        return nullptr;
    return BlockFromBgrRows(rows.get(), width, height);
}

MemHandle LoadJpegFile565(const char* path) {
    return LoadJpeg565(path, -1);
}

MemHandle LoadJpegFile24(const char* path) {
    return Decode24(path, nullptr);
}

MemHandle LoadJpegFile565Within(const char* path, AllocationBudget& budget) {
    return Decode565(path, -1, &budget);
}

MemHandle LoadJpegFile24Within(const char* path, AllocationBudget& budget) {
    return Decode24(path, &budget);
}
