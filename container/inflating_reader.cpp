/*
 * Inflates a file on demand through one fixed input buffer. Open must succeed first; Skip, CopyTo
 * and MoreData then all go through Read, which calls Refill when zlib has used up its input. Both
 * the end of the stream and a failure are final, and after either Read gives no more bytes.
 */
#include "container/inflating_reader.h"

#include <algorithm>

InflatingReader::InflatingReader() {
    m_stream.zalloc = Z_NULL;
    m_stream.zfree = Z_NULL;
    m_stream.opaque = Z_NULL;
}

InflatingReader::~InflatingReader() {
    if (m_initialised)
        inflateEnd(&m_stream);
}

bool InflatingReader::Open(const char* path) {
    m_file.reset(FileOpenRead(path, FileSharing::Read));
    if (!m_file.valid())
        return false;
    m_stream.next_in = m_in;
    m_stream.avail_in = 0;
    // A failed inflateInit still returns true: the file did open, and the failure shows in
    // failed() and in reads of zero bytes.
    m_initialised = inflateInit(&m_stream) == Z_OK;
    m_failed = !m_initialised;
    return true;
}

// More compressed bytes in m_in; false at the end of the file or on a read error.
bool InflatingReader::Refill() {
    uint32_t got = 0;
    if (!FileRead(m_file.get(), m_in, sizeof m_in, &got)) {
        m_failed = true;
        return false;
    }
    m_stream.next_in = m_in;
    m_stream.avail_in = got;
    return got > 0;
}

size_t InflatingReader::Read(uint8_t* out, size_t size) {
    size_t done = 0;
    while (done < size && !m_ended && !m_failed) {
        // avail_out is only an unsigned int, so a larger request is served in steps of at most 1
        // GiB.
        const size_t want = std::min<size_t>(size - done, 1u << 30);
        m_stream.next_out = out + done;
        m_stream.avail_out = static_cast<uInt>(want);
        const int step = inflate(&m_stream, Z_NO_FLUSH);
        const size_t produced = want - m_stream.avail_out;
        done += produced;
        if (step == Z_STREAM_END)
            m_ended = true;
        else if (step != Z_OK && step != Z_BUF_ERROR)
            m_failed = true;
        else if (produced == 0 && m_stream.avail_in == 0 && !Refill())
            m_failed = true; // the file ends inside the stream
    }
    m_position += done;
    return done;
}

bool InflatingReader::Skip(uint64_t count) {
    uint8_t sink[16384];
    while (count > 0) {
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, sizeof sink));
        const size_t got = Read(sink, piece);
        count -= got;
        if (got < piece)
            return false;
    }
    return true;
}

CopyEnd InflatingReader::CopyTo(FileHandle to, uint64_t count) {
    uint8_t piece[kMemberCopyChunk];
    while (count > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(count, sizeof piece));
        const size_t got = Read(piece, want);
        // Bytes that came before a cut are written before ReadFailed is returned.
        if (got > 0 && !FileWrite(to, piece, static_cast<uint32_t>(got)))
            return CopyEnd::WriteFailed;
        if (got < want)
            return CopyEnd::ReadFailed;
        count -= got;
    }
    return CopyEnd::Done;
}

bool InflatingReader::MoreData() {
    uint8_t byte = 0;
    return Read(&byte, 1) == 1;
}

bool InflatingReader::BytesAfterStream() {
    // A Read that stops exactly at the last byte may not have met the stream's end yet; MoreData's
    // extra byte gets there.
    if (!m_ended)
        return false;
    return m_stream.avail_in > 0 || Refill();
}
