/*
 * Passes inflated bytes from a writer thread to one reader thread through a queue of chunks, with
 * a file as the fallback. The writer calls Append repeatedly and then Finish, or AppendWhole
 * alone; the reader's Read and CopyTo loop over Next, which waits for bytes, and Consume, which
 * moves the read position. Once the memory limit is passed, nothing more is queued, and the reader
 * switches to the file at the exact byte where the queue ended. One mutex guards the queue and the
 * writer's flags, while the read position belongs to the reader alone.
 */
#include "container/inflated_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kChunkSize = 256 * 1024;
// The reader is woken at most this often while bytes arrive, not per piece.
constexpr uint64_t kWakeEvery = 64 * 1024;

} // namespace

// Bytes copied in, or the whole of the data handed over.
struct InflatedStream::Chunk {
    // bytes and capacity are set from owned or shared, so those must be declared, and therefore
    // initialised, before them.
    Chunk() : owned(new uint8_t[kChunkSize]), bytes(owned.get()), capacity(kChunkSize) {}
    Chunk(std::shared_ptr<const uint8_t> whole, size_t size)
        : shared(std::move(whole)), bytes(shared.get()), capacity(size), used(size) {}
    std::unique_ptr<uint8_t[]> owned;
    std::shared_ptr<const uint8_t> shared;
    const uint8_t* bytes;
    size_t capacity;
    size_t used = 0; // guarded by the stream's mutex; bytes below it never change
};

InflatedStream::InflatedStream(size_t held) : m_held(held) {}

InflatedStream::~InflatedStream() = default;

void InflatedStream::Append(const uint8_t* data, size_t size) {
    std::lock_guard lock(m_mutex);
    if (m_overflowed || m_finished)
        return;
    const uint64_t before = m_appended;
    // Chunks the reader has finished with are gone, so this counts what is
    // held now, give or take the chunk being read.
    if (m_chunkBytes + size > m_held) {
        m_overflowed = true;
        m_arrived.notify_one();
        return;
    }
    try {
        while (size > 0) {
            if (m_chunks.empty() || m_chunks.back()->used == m_chunks.back()->capacity) {
                m_chunks.push_back(std::make_unique<Chunk>());
                m_chunkBytes += kChunkSize;
            }
            Chunk& back = *m_chunks.back();
            const size_t part = std::min(size, back.capacity - back.used);
            std::memcpy(back.owned.get() + back.used, data, part);
            back.used += part;
            // Counted part by part, so if a later chunk cannot be allocated, m_appended still
            // marks exactly where the file has to take over.
            m_appended += part;
            data += part;
            size -= part;
        }
    } catch (const std::bad_alloc&) {
        m_overflowed = true; // the rest is read from the file
    }
    // Going from 60000 to 70000 bytes crosses 65536 and wakes the reader; going on to 80000 does
    // not. A remainder that crosses no boundary is announced by Finish.
    if (m_overflowed || before / kWakeEvery != m_appended / kWakeEvery)
        m_arrived.notify_one();
}

bool InflatedStream::AppendWhole(std::shared_ptr<const uint8_t> data, size_t size) {
    std::lock_guard lock(m_mutex);
    if (m_appended != 0 || m_overflowed || m_finished || size > m_held)
        return false;
    try {
        m_chunks.push_back(std::make_unique<Chunk>(std::move(data), size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_chunkBytes = size;
    // m_overflowed stays false, so when these bytes are used up Next reports the end instead of
    // turning to a file.
    m_appended = size;
    m_finished = true;
    m_complete = true;
    m_arrived.notify_one();
    return true;
}

void InflatedStream::Finish(bool complete, FileHandle file) {
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_complete = complete;
    // After a failed inflation the reader still gets what is queued, then an empty piece.
    m_file = complete ? file : kNoFile;
    m_arrived.notify_one();
}

void InflatedStream::Abandon() {
    // Set before taking the lock, so a writer polling abandoned() sees it without waiting for the
    // mutex. The overflow flag below then makes later Append calls return at once.
    m_abandoned.store(true);
    std::lock_guard lock(m_mutex);
    m_overflowed = true;
    m_chunks.clear();
    m_chunkBytes = 0;
}

InflatedStream::Piece InflatedStream::Next(size_t most) {
    std::unique_lock lock(m_mutex);
    m_arrived.wait(lock, [&] { return m_appended > m_read || m_finished; });
    if (m_appended > m_read) {
        // Bytes remain in memory, so a front chunk read to its end is full
        // and another follows it.
        if (m_frontTaken == m_chunks.front()->used) {
            m_chunkBytes -= m_chunks.front()->capacity;
            m_chunks.pop_front();
            m_frontTaken = 0;
        }
        const Chunk& front = *m_chunks.front();
        const size_t size = std::min(most, front.used - m_frontTaken);
        // The pointer is used after the lock is released. That works because written bytes never
        // change and only the reader's own calls remove chunks, so a piece must be used up before
        // the next call to Next.
        return Piece{front.bytes + m_frontTaken, size, true};
    }
    if (!m_complete || !m_overflowed)
        return Piece{};
    // m_file no longer changes once Finish has run, so the slow file read need not hold the mutex.
    lock.unlock();
    return FromFile(most);
}

InflatedStream::Piece InflatedStream::FromFile(size_t most) {
    // One seek is enough, as later reads carry on from there; nothing else may move this handle's
    // position meanwhile.
    if (!m_fileAtPosition) {
        if (m_file == kNoFile || !FileSeek(m_file, m_read))
            return Piece{};
        m_fileAtPosition = true;
    }
    if (!m_spill)
        m_spill.reset(new uint8_t[kChunkSize]);
    uint32_t got = 0;
    const uint32_t want = static_cast<uint32_t>(std::min(most, kChunkSize));
    if (!FileRead(m_file, m_spill.get(), want, &got))
        return Piece{};
    return Piece{m_spill.get(), got, false};
}

void InflatedStream::Consume(const Piece& piece) {
    m_read += piece.size;
    if (piece.inMemory)
        m_frontTaken += piece.size;
}

size_t InflatedStream::Read(uint8_t* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const Piece piece = Next(size - done);
        if (piece.size == 0)
            break;
        std::memcpy(out + done, piece.bytes, piece.size);
        Consume(piece);
        done += piece.size;
    }
    return done;
}

CopyEnd InflatedStream::CopyTo(FileHandle to, uint64_t count) {
    while (count > 0) {
        const Piece piece = Next(static_cast<size_t>(std::min<uint64_t>(count, kChunkSize)));
        if (piece.size == 0)
            return CopyEnd::ReadFailed;
        if (!FileWrite(to, piece.bytes, static_cast<uint32_t>(piece.size)))
            return CopyEnd::WriteFailed;
        // Consumed only after the write succeeded, so a failed write leaves the read position
        // before this piece.
        Consume(piece);
        count -= piece.size;
    }
    return CopyEnd::Done;
}
