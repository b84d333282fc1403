/*
 * Cuts an input into blocks of kParallelDeflateBlock bytes and compresses each one separately into
 * raw deflate data that can be joined into a single stream. SpanOf gives a block its input range
 * and dictionary size, BlockCompressor turns that span into bytes and a checksum, and AdlerTrailer
 * lays out the checksum of the whole.
 */
#include "container/pack_block.h"

#include <algorithm>

namespace {

constexpr int kRawWindowBits = -15; // raw deflate: the wrapper is written once, around the blocks
constexpr int kMemLevel = 8;
constexpr size_t kFlushSlack = 64; // the sync marker and a last partial byte

// Runs deflate with `flush` until it has put out everything, growing the
// output as needed (zpipe's loop, with the output kept in memory).
bool DeflateAll(z_stream& stream, int flush, std::vector<uint8_t>& out) {
    size_t used = 0;
    int rc;
    do {
        if (used == out.size())
            out.resize(out.size() + kParallelDeflateBlock);
        // Set again on each pass, because a resize may have moved the buffer.
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(out.size() - used);
        rc = deflate(&stream, flush);
        // Z_BUF_ERROR is let through: when the previous pass filled the buffer exactly, this call
        // may find nothing left to do. The final return decides whether the work is complete.
        if (rc == Z_STREAM_ERROR)
            return false;
        used = out.size() - stream.avail_out;
    } while (stream.avail_out == 0);
    out.resize(used);
    return stream.avail_in == 0 && (flush != Z_FINISH || rc == Z_STREAM_END);
}

} // namespace

size_t BlockCount(uint64_t size) {
    // Rounds up: exactly one block's worth gives 1, one byte more gives 2. Zero is handled apart
    // because size - 1 would wrap.
    return size == 0 ? 1 : static_cast<size_t>((size - 1) / kParallelDeflateBlock + 1);
}

// `index` must be below BlockCount(total), or total - begin wraps. An empty input gives block 0
// with size 0 and `last` set, so it still ends the stream.
BlockSpan SpanOf(uint64_t total, size_t index) {
    BlockSpan span;
    span.begin = static_cast<uint64_t>(index) * kParallelDeflateBlock;
    span.size = static_cast<size_t>(std::min<uint64_t>(kParallelDeflateBlock, total - span.begin));
    span.dictionary = static_cast<size_t>(std::min<uint64_t>(kDeflateWindow, span.begin));
    span.last = span.begin + span.size == total;
    return span;
}

BlockCompressor::~BlockCompressor() {
    if (m_initialised)
        deflateEnd(&m_stream);
}

bool BlockCompressor::Compress(const uint8_t* dictionary, const uint8_t* data,
                               const BlockSpan& span, CompressedBlock& out) {
    if (!Reset())
        return false;
    // The dictionary has to be set after the reset and before the first deflate call. Block 0 has
    // none, so its pointer may be null.
    if (span.dictionary != 0 &&
        deflateSetDictionary(&m_stream, dictionary, static_cast<uInt>(span.dictionary)) != Z_OK)
        return false;
    m_stream.next_in = const_cast<Bytef*>(data);
    m_stream.avail_in = static_cast<uInt>(span.size);
    out.bytes.resize(deflateBound(&m_stream, static_cast<uLong>(span.size)) + kFlushSlack);
    if (!DeflateAll(m_stream, span.last ? Z_FINISH : Z_SYNC_FLUSH, out.bytes))
        return false;
    // Raw deflate carries no checksum, so it is taken here, for this block alone; inputSize is
    // kept because adler32_combine needs the length.
    out.adler = adler32(adler32(0, Z_NULL, 0), data, static_cast<uInt>(span.size));
    out.inputSize = span.size;
    return true;
}

bool BlockCompressor::Reset() {
    // A reset keeps the allocated memory and the parameters but forgets the previous block's
    // dictionary and data.
    if (m_initialised)
        return deflateReset(&m_stream) == Z_OK;
    m_initialised = deflateInit2(&m_stream, kParallelDeflateLevel, Z_DEFLATED, kRawWindowBits,
                                 kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    return m_initialised;
}

void AdlerTrailer(uLong adler, uint8_t out[4]) {
    // Highest byte first: 0x11E60398 becomes 11 E6 03 98.
    out[0] = static_cast<uint8_t>(adler >> 24);
    out[1] = static_cast<uint8_t>(adler >> 16);
    out[2] = static_cast<uint8_t>(adler >> 8);
    out[3] = static_cast<uint8_t>(adler);
}
