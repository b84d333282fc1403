// One block of a parallel zlib stream: its span of the input, its raw
// deflate data, and the wrapper bytes around the joined blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <zlib.h>

#include "container/parallel_deflate.h"

inline constexpr size_t kDeflateWindow = 32 * 1024; // deflate's reach back: each block's dictionary
inline constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C}; // 32 KiB window, level 6, no dictionary

struct BlockSpan {
    uint64_t begin = 0;    // first input byte of the block
    size_t size = 0;       // its input bytes
    size_t dictionary = 0; // bytes before it used as its dictionary
    bool last = false;
};

// Blocks of an input of `size` bytes; an empty input still has one.
size_t BlockCount(uint64_t size);

// Block `index` of an input of `total` bytes.
BlockSpan SpanOf(uint64_t total, size_t index);

struct CompressedBlock {
    std::vector<uint8_t> bytes;
    uLong adler = 0; // of the block's input
    size_t inputSize = 0;
};

// One deflate stream, reset for each block it takes, so that a run allocates
// per thread rather than per block. The stream is ended with the object.
class BlockCompressor {
public:
    BlockCompressor() = default;
    ~BlockCompressor();
    BlockCompressor(const BlockCompressor&) = delete;
    BlockCompressor& operator=(const BlockCompressor&) = delete;

    // One block as raw deflate data. A block that is not the last ends with
    // a sync flush: on a byte boundary, without the final bit, so the next
    // block's data follows it directly. `dictionary` holds the
    // span.dictionary bytes before the block, `data` its span.size bytes.
    bool Compress(const uint8_t* dictionary, const uint8_t* data, const BlockSpan& span,
                  CompressedBlock& out);

    std::vector<uint8_t> scratch; // for sources that copy

private:
    bool Reset();

    z_stream m_stream{};
    bool m_initialised = false;
};

// The Adler-32 of the whole input, big-endian, as the stream ends with it.
void AdlerTrailer(uLong adler, uint8_t out[4]);
