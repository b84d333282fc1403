#include "container/pack_overlap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/spin_wait.h"

namespace {

constexpr size_t kBlock = kParallelDeflateBlock;

// Blocks whose input is known to be complete while `written` bytes are
// there: each one whole and followed by at least one more byte, so none of
// them is the last. They are compressed before the container is known to be
// large enough for a stream, and wasted when it is not.
size_t FullBlocks(uint64_t written) {
    return written == 0 ? 0 : static_cast<size_t>((written - 1) / kBlock);
}

} // namespace

OverlappedDeflate::OverlappedDeflate(uint64_t from, uint64_t limit)
    : m_from(from), m_limit(limit), m_chunks(BlockCount(limit)), m_blocks(BlockCount(limit)),
      m_spare(std::make_unique_for_overwrite<uint8_t[]>(kMemberCopyChunk)),
      m_done(BlockCount(limit)) {}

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
    if (FullBlocks(m_kept) != FullBlocks(m_told))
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

// Wakes one compressor per block that became ready: waking them all at each
// block would have them queue on the lock the writer needs next.
void OverlappedDeflate::Publish() {
    const size_t ready = FullBlocks(m_kept) - FullBlocks(m_told);
    m_told = m_kept;
    std::lock_guard lock(m_mutex);
    m_published = m_kept;
    ++m_changes;
    for (size_t i = 0; i < ready; ++i)
        m_bytesCame.notify_one();
}

void OverlappedDeflate::GiveUp() {
    m_copying = false;
    std::lock_guard lock(m_mutex);
    m_givenUp = true;
    WakeAllLocked();
}

void OverlappedDeflate::Finish(bool whole) {
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_whole = whole;
    m_published = m_kept;
    WakeAllLocked();
}

void OverlappedDeflate::WakeAllLocked() {
    ++m_changes;
    m_bytesCame.notify_all();
    m_blockDone.notify_all();
}

bool OverlappedDeflate::ReadyLocked(size_t index) const {
    if (m_givenUp || m_failed)
        return false;
    if (!m_finished)
        return index < FullBlocks(m_published);
    return m_whole && m_published >= m_from && index < BlockCount(m_published);
}

bool OverlappedDeflate::StoppedLocked() const {
    return m_givenUp || m_failed || (m_finished && !ReadyLocked(m_nextBlock));
}

// Claims the next block under `lock` and compresses it without; false when
// there was none to claim.
bool OverlappedDeflate::CompressNext(std::unique_lock<std::mutex>& lock,
                                     BlockCompressor& compressor) {
    if (!ReadyLocked(m_nextBlock))
        return false;
    const size_t index = m_nextBlock++;
    const uint64_t known = m_published;
    lock.unlock();
    bool ok = false;
    try {
        ok = CompressBlock(compressor, index, known);
    } catch (const std::bad_alloc&) {
    }
    lock.lock();
    if (ok) {
        m_done[index] = true;
        ++m_changes;
        m_blockDone.notify_all(); // only the stream's writer waits for blocks
    } else {
        m_failed = true;
        WakeAllLocked();
    }
    return true;
}

void OverlappedDeflate::CompressBlocks() {
    BlockCompressor compressor;
    std::unique_lock lock(m_mutex);
    for (;;) {
        SpinThenWait(
            lock, m_bytesCame, m_changes,
            [&] { return StoppedLocked() || ReadyLocked(m_nextBlock); }, kSpinBeforeSleep);
        if (StoppedLocked())
            return;
        CompressNext(lock, compressor);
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

uint64_t OverlappedDeflate::Total() const {
    std::lock_guard lock(m_mutex);
    return m_published;
}

bool OverlappedDeflate::Streams() const {
    std::lock_guard lock(m_mutex);
    return m_finished && m_whole && !m_givenUp && m_published >= m_from;
}

void OverlappedDeflate::Stop() {
    std::lock_guard lock(m_mutex);
    m_failed = true;
    WakeAllLocked();
}

// Waits for block `index`, compressing other blocks meanwhile where there
// are any; what it waits on is then under way on another thread. False when
// a block failed.
bool OverlappedDeflate::AwaitBlock(size_t index, BlockCompressor& compressor) {
    std::unique_lock lock(m_mutex);
    while (!m_done[index]) {
        if (m_failed)
            return false;
        if (!CompressNext(lock, compressor))
            SpinThenWait(
                lock, m_blockDone, m_changes,
                [&] { return m_done[index] || m_failed || ReadyLocked(m_nextBlock); },
                kSpinBeforeSleep);
    }
    return true;
}

bool OverlappedDeflate::WriteStream(ByteSink& sink) {
    BlockCompressor compressor;
    uLong adler = adler32(0, Z_NULL, 0);
    bool ok = sink.Write(kZlibHeader, sizeof kZlibHeader);
    const size_t blocks = BlockCount(Total());
    for (size_t i = 0; ok && i < blocks; ++i) {
        const CompressedBlock& block = m_blocks[i];
        ok = AwaitBlock(i, compressor) && sink.Write(block.bytes.data(), block.bytes.size());
        if (ok)
            adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.inputSize));
    }
    uint8_t trailer[4];
    AdlerTrailer(adler, trailer);
    ok = ok && sink.Write(trailer, sizeof trailer);
    if (!ok)
        Stop();
    return ok;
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
