// One zlib stream made on several threads. The input is cut into blocks of a
// fixed size; each block is deflated on its own, primed with the 32 KiB
// before it as its dictionary and ended on a byte boundary, and the pieces
// are written in order between the level-6 header (78 9C) and the Adler-32 of
// the whole input, combined from the blocks' own. The bytes depend only on the
// input, never on the number of threads, and any inflater reads them as one
// ordinary zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "container/result.h"
#include "platform/byte_sink.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

// Fixed, so that the output does not depend on the machine.
inline constexpr size_t kParallelDeflateBlock = 128 * 1024;
inline constexpr int kParallelDeflateLevel = 6;
// From this size on the packer deflates in blocks on the pool; the stream is
// then the same for any thread count and within a fraction of a percent of
// the one-stream size. Below it the engine's one stream is as fast.
inline constexpr uint64_t kParallelDeflateFrom = 1 << 20;

// Where the input comes from. Read may be called from several threads at once.
class DeflateSource {
public:
    virtual ~DeflateSource() = default;
    virtual uint64_t Size() const = 0;
    // The `size` bytes at `offset`: a pointer into the source's own memory, or
    // into `scratch` after reading them there. Null when they cannot be read.
    virtual const uint8_t* Read(uint64_t offset, size_t size, std::vector<uint8_t>& scratch) = 0;
};

// Compresses the whole source into the sink, which is called in stream
// order, by one thread at a time. S_OK; E_ACCESSDENIED when the
// source could not be read or the sink refused a write (nothing more is
// written after that); E_FAIL when zlib or an allocation failed. On failure
// the sink holds a prefix of the stream.
TyxResult ParallelDeflate(DeflateSource& source, ByteSink& sink,
                          ThreadPool& pool = ThreadPool::Shared());

// The stream of `input` in `output` (replacing what it held).
TyxResult ParallelDeflateMemory(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                                ThreadPool& pool = ThreadPool::Shared());

// File to file, for the packer: the output is created or truncated (never
// through a symbolic link) and not removed on failure. E_INVALIDARG for a
// null path; the system's error number when a file cannot be opened; else as
// ParallelDeflate.
TyxResult ParallelDeflateFile(const char* inputPath, const char* outputPath,
                              ThreadPool& pool = ThreadPool::Shared());
