#include "container/pack_overlap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kBlock = kParallelDeflateBlock;

// Blocks whose input is known to be complete while `written` bytes are
// there: each one whole and followed by at least one more byte, so none of
// them is the last. Nothing before `from` bytes.
size_t FullBlocks(uint64_t written, uint64_t from) {
    return written < from || written == 0 ? 0 : static_cast<size_t>((written - 1) / kBlock);
}

} // namespace

OverlappedDeflate::OverlappedDeflate(uint64_t from, uint64_t limit)
    : m_from(from), m_limit(limit), m_chunks(BlockCount(limit)), m_blocks(BlockCount(limit)),
      m_spare(std::make_unique_for_overwrite<uint8_t[]>(kMemberCopyChunk)) {}

uint8_t* OverlappedDeflate::Room(uint32_t want, uint32_t* room) {
    if (m_copying && m_kept >= m_limit)
        GiveUp();
    const size_t chunk = static_cast<size_t>(m_kept / kBlock);
    const size_t offset = static_cast<size_t>(m_kept % kBlock);
    if (m_copying && offset == 0) {
        try {
            m_chunks[chunk] = std::make_unique_for_overwrite<uint8_t[]>(kBlock);
        } catch (const std::bad_alloc&) {
            GiveUp();
        }
    }
    if (!m_copying) {
        *room = std::min(want, kMemberCopyChunk);
        return m_spare.get();
    }
    *room = static_cast<uint32_t>(std::min<uint64_t>({want, kBlock - offset, m_limit - m_kept}));
    return m_chunks[chunk].get() + offset;
}

void OverlappedDeflate::Commit(uint32_t size) {
    if (!m_copying)
        return;
    m_kept += size;
    if (FullBlocks(m_kept, m_from) != FullBlocks(m_told, m_from))
        Publish();
}

void OverlappedDeflate::Keep(const uint8_t* data, size_t size) {
    for (size_t done = 0; done < size;) {
        uint32_t room = 0;
        uint8_t* to =
            Room(static_cast<uint32_t>(std::min<size_t>(size - done, kMemberCopyChunk)), &room);
        std::memcpy(to, data + done, room);
        Commit(room);
        done += room;
    }
}

void OverlappedDeflate::Publish() {
    m_told = m_kept;
    std::lock_guard lock(m_mutex);
    m_published = m_kept;
    m_changed.notify_all();
}

void OverlappedDeflate::GiveUp() {
    m_copying = false;
    std::lock_guard lock(m_mutex);
    m_givenUp = true;
    m_changed.notify_all();
}

void OverlappedDeflate::Finish(bool whole) {
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_whole = whole;
    m_published = m_kept;
    m_changed.notify_all();
}

bool OverlappedDeflate::ReadyLocked(size_t index) const {
    if (m_givenUp || m_failed)
        return false;
    if (!m_finished)
        return index < FullBlocks(m_published, m_from);
    return m_whole && m_published >= m_from && index < BlockCount(m_published);
}

bool OverlappedDeflate::StoppedLocked() const {
    return m_givenUp || m_failed || (m_finished && !ReadyLocked(m_nextBlock));
}

void OverlappedDeflate::CompressBlocks() {
    BlockCompressor compressor;
    for (;;) {
        size_t index;
        uint64_t known;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return StoppedLocked() || ReadyLocked(m_nextBlock); });
            if (StoppedLocked())
                return;
            index = m_nextBlock++;
            known = m_published;
        }
        bool ok = false;
        try {
            ok = CompressBlock(compressor, index, known);
        } catch (const std::bad_alloc&) {
        }
        std::lock_guard lock(m_mutex);
        if (ok) {
            ++m_doneBlocks;
        } else {
            m_failed = true;
            m_changed.notify_all();
        }
    }
}

// Called once `known` bytes are there and either more follow block `index`
// or `known` is the whole container: the span is then final.
bool OverlappedDeflate::CompressBlock(BlockCompressor& compressor, size_t index, uint64_t known) {
    const BlockSpan span = SpanOf(known, index);
    const uint8_t* dictionary =
        index == 0 ? nullptr : m_chunks[index - 1].get() + kBlock - span.dictionary;
    return compressor.Compress(dictionary, m_chunks[index].get(), span, m_blocks[index]);
}

bool OverlappedDeflate::Complete() const {
    std::lock_guard lock(m_mutex);
    return m_finished && m_whole && !m_givenUp && !m_failed && m_published >= m_from &&
           m_doneBlocks == BlockCount(m_published);
}

bool OverlappedDeflate::WriteStream(DeflateSink& sink) const {
    if (!sink.Write(kZlibHeader, sizeof kZlibHeader))
        return false;
    uLong adler = adler32(0, Z_NULL, 0);
    const size_t blocks = BlockCount(m_published);
    for (size_t i = 0; i < blocks; ++i) {
        const CompressedBlock& block = m_blocks[i];
        if (!sink.Write(block.bytes.data(), block.bytes.size()))
            return false;
        adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.inputSize));
    }
    uint8_t trailer[4];
    AdlerTrailer(adler, trailer);
    return sink.Write(trailer, sizeof trailer);
}

uint8_t* OverlappedRecordOutput::Room(uint32_t want, uint32_t* room) {
    m_room = m_copy.Room(want, room);
    return m_room;
}

bool OverlappedRecordOutput::Commit(uint32_t size) {
    if (!FileWrite(m_file, m_room, size))
        return false;
    m_copy.Commit(size);
    return true;
}
