// Deflating a container while it is being written. The writer keeps a copy
// of the bytes in memory; threads of the pool compress each block as soon as
// its bytes (and the 32 KiB before them) are there, into memory. The stream
// is the one ParallelDeflate makes of the same bytes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "container/member_copy.h"
#include "container/pack_block.h"
#include "container/parallel_deflate.h"

// Containers up to this size are kept in memory; larger ones are deflated
// from their file afterwards, so memory stays bounded.
inline constexpr uint64_t kOverlapLimit = 256u << 20;

class OverlappedDeflate {
public:
    // Makes a stream only of a container of at least `from` bytes and at most
    // `limit`; blocks are compressed as they come, before that is known.
    explicit OverlappedDeflate(uint64_t from = kParallelDeflateFrom,
                               uint64_t limit = kOverlapLimit);

    // The writer's side, one thread: room for the next bytes (at least one,
    // at most `want`), then how many of them hold the container's bytes.
    // Past the limit, or when memory runs out, the copy is given up and the
    // room is a buffer of its own.
    uint8_t* Room(uint32_t want, uint32_t* room);
    void Commit(uint32_t size);
    // Bytes that are already in the file, such as the header.
    void Keep(const uint8_t* data, size_t size);
    // No more bytes; `whole` when the container was written completely.
    void Finish(bool whole);

    // Compresses blocks as they become ready until none is left or there is
    // nothing to do; any number of threads at once. Never returns before
    // Finish while there may be blocks left.
    void CompressBlocks();

    // After Finish: true when the container was whole, kept and large
    // enough, so that WriteStream can make its stream.
    bool Streams() const;
    // Writes the stream in order as its blocks are done, compressing blocks
    // itself while it waits. False when a block could not be compressed or
    // the sink refused a write; the other threads then stop too.
    bool WriteStream(ByteSink& sink);
    // No more blocks are compressed.
    void Stop();

private:
    uint64_t Total() const;
    bool ReadyLocked(size_t index) const;
    bool StoppedLocked() const;
    void Publish();
    void GiveUp();
    void WakeAllLocked();
    bool CompressBlock(BlockCompressor& compressor, size_t index, uint64_t known);
    bool CompressNext(std::unique_lock<std::mutex>& lock, BlockCompressor& compressor);
    bool AwaitBlock(size_t index, BlockCompressor& compressor);

    const uint64_t m_from;
    const uint64_t m_limit;
    std::vector<std::unique_ptr<uint8_t[]>> m_chunks; // one block's input each
    std::vector<CompressedBlock> m_blocks;
    std::unique_ptr<uint8_t[]> m_spare; // the room once the copy is given up

    // The writer's own: bytes kept, the count it last published, and
    // whether it still keeps them.
    uint64_t m_kept = 0;
    uint64_t m_told = 0;
    bool m_copying = true;

    mutable std::mutex m_mutex;
    std::condition_variable m_bytesCame; // compressors wait for bytes
    std::condition_variable m_blockDone; // the stream's writer waits for blocks
    std::atomic<uint64_t> m_changes = 0; // moved under the mutex before each wake
    uint64_t m_published = 0;            // bytes in the chunks that compressors may read
    size_t m_nextBlock = 0;              // the next block to claim
    std::vector<bool> m_done;            // per block
    bool m_finished = false;
    bool m_whole = false;
    bool m_givenUp = false;
    bool m_failed = false;
};

// A record output that writes the temporary container file and keeps the
// bytes in an OverlappedDeflate.
class OverlappedRecordOutput : public RecordOutput {
public:
    OverlappedRecordOutput(FileHandle file, OverlappedDeflate& copy) : m_file(file), m_copy(copy) {}
    uint8_t* Room(uint32_t want, uint32_t* room) override;
    bool Commit(uint32_t size) override;

private:
    FileHandle m_file;
    OverlappedDeflate& m_copy;
    uint8_t* m_room = nullptr;
};
