// The inflated bytes of a container on their way into the temporary file,
// handed to a reader on another thread as they come, so the records can be
// copied out while the rest is still being inflated. Memory holds only what
// the reader has not taken yet, and at most a fixed amount: past it the
// reader finds the rest in the temporary file once the inflation is over.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "container/member_copy.h"
#include "platform/file.h"

class InflatedStream {
public:
    // Up to `held` bytes not yet read are kept in memory.
    explicit InflatedStream(size_t held);
    ~InflatedStream();
    InflatedStream(const InflatedStream&) = delete;
    InflatedStream& operator=(const InflatedStream&) = delete;

    // Writer: bytes that went into the temporary file, in order.
    void Append(const uint8_t* data, size_t size);
    // Writer, in place of the calls above: the whole of the data at once,
    // kept without a copy, and nothing follows; the reader never needs the
    // temporary file. False, with nothing changed, when it is more than
    // held() bytes or there is no memory to keep it.
    bool AppendWhole(std::shared_ptr<const uint8_t> data, size_t size);
    // Writer: no more bytes come. `complete` when the inflation succeeded;
    // `file` is then the temporary file open for reading (kept by the
    // caller), for the bytes that did not fit in memory.
    void Finish(bool complete, FileHandle file);

    // Reader: up to `size` bytes, fewer only where the data ends (or the
    // inflation failed). Waits for them while the inflation runs.
    size_t Read(uint8_t* out, size_t size);

    // Reader: the next `count` bytes into `to`; ReadFailed where the data
    // ends first.
    CopyEnd CopyTo(FileHandle to, uint64_t count);

    // Reader: nothing more will be read; what is held is freed and nothing
    // more is kept.
    void Abandon();

    // Writer: true once the reader has abandoned the stream, so inflating
    // further is of no use to it.
    bool abandoned() const { return m_abandoned.load(); }

    size_t held() const { return m_held; }

private:
    struct Chunk;
    // A run of bytes at the read position: from memory, or read from the
    // temporary file into `spill`. Empty where the data ends.
    struct Piece {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        bool inMemory = false;
    };
    Piece Next(size_t most);
    Piece FromFile(size_t most);
    void Consume(const Piece& piece);

    const size_t m_held;
    std::atomic<bool> m_abandoned{false};
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::unique_ptr<Chunk>> m_chunks; // guarded, as are the fields below
    uint64_t m_appended = 0;                     // bytes put in memory so far
    uint64_t m_chunkBytes = 0;                   // room of the chunks held
    bool m_overflowed = false;                   // bytes past m_appended are in the file only
    bool m_finished = false;
    bool m_complete = false;
    FileHandle m_file = kNoFile;
    // The reader's own.
    uint64_t m_read = 0;
    size_t m_frontTaken = 0; // bytes of the front chunk already read
    bool m_fileAtPosition = false;
    std::unique_ptr<uint8_t[]> m_spill;
};
