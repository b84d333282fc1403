#include "container/parallel_deflate.h"

#include "container/pack_block.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "platform/file.h"

namespace {

constexpr uint32_t kFileChunk = 1u << 30; // the most one file call moves

// What the blocks of one run lend each other: compressors and output
// buffers, returned when a block is done with them.
class Spares {
public:
    std::unique_ptr<BlockCompressor> TakeCompressor() {
        std::lock_guard lock(m_mutex);
        if (m_compressors.empty())
            return std::make_unique<BlockCompressor>();
        std::unique_ptr<BlockCompressor> taken = std::move(m_compressors.back());
        m_compressors.pop_back();
        return taken;
    }
    void GiveCompressor(std::unique_ptr<BlockCompressor> compressor) {
        std::lock_guard lock(m_mutex);
        m_compressors.push_back(std::move(compressor));
    }
    std::vector<uint8_t> TakeBuffer() {
        std::lock_guard lock(m_mutex);
        if (m_buffers.empty())
            return {};
        std::vector<uint8_t> taken = std::move(m_buffers.back());
        m_buffers.pop_back();
        return taken;
    }
    void GiveBuffer(std::vector<uint8_t> buffer) {
        std::lock_guard lock(m_mutex);
        m_buffers.push_back(std::move(buffer));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<BlockCompressor>> m_compressors;
    std::vector<std::vector<uint8_t>> m_buffers;
};

// Takes finished blocks in any order and writes them to the sink in block
// order. A block may start only when fewer than `lookahead` blocks lie
// between it and the next one to write, which bounds the memory held.
class OrderedWriter {
public:
    OrderedWriter(ByteSink& sink, Spares& spares, size_t lookahead)
        : m_sink(sink), m_spares(spares), m_lookahead(lookahead) {}

    // Waits until block `index` may start; false when the run has failed.
    // Never waits for ever: the block being waited on was claimed earlier and
    // does not wait itself.
    bool WaitForRoom(size_t index) {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [&] { return m_failed || index < m_next + m_lookahead; });
        return !m_failed;
    }

    // Hands over a finished block; the first thread to find the next block
    // ready writes every ready block in order while the others carry on.
    void Deliver(size_t index, CompressedBlock block) {
        std::unique_lock lock(m_mutex);
        if (m_failed)
            return;
        m_ready.emplace(index, std::move(block));
        if (m_writing)
            return;
        m_writing = true;
        WriteReady(lock);
        m_writing = false;
    }

    // Keeps the failure of the earliest block, so the result does not depend
    // on which thread got there first.
    void Fail(size_t index, TyxResult code) {
        std::lock_guard lock(m_mutex);
        FailLocked(index, code);
    }

    // After every block was delivered or failed.
    TyxResult Result(size_t blocks) const {
        if (m_failed)
            return m_result;
        return m_next == blocks ? S_OK : E_FAIL;
    }
    uLong Adler() const { return m_adler; }

private:
    void WriteReady(std::unique_lock<std::mutex>& lock) {
        while (!m_failed) {
            auto found = m_ready.find(m_next);
            if (found == m_ready.end())
                return;
            CompressedBlock block = std::move(found->second);
            m_ready.erase(found);
            lock.unlock();
            TyxResult written = WriteBlock(block);
            lock.lock();
            if (written != S_OK) {
                FailLocked(m_next, written);
                return;
            }
            m_adler = adler32_combine(m_adler, block.adler, static_cast<z_off_t>(block.inputSize));
            ++m_next;
            m_room.notify_all();
        }
    }

    // The written block's buffer goes back to the spares.
    TyxResult WriteBlock(CompressedBlock& block) {
        try {
            if (!m_sink.Write(block.bytes.data(), block.bytes.size()))
                return E_ACCESSDENIED;
            m_spares.GiveBuffer(std::move(block.bytes));
            return S_OK;
        } catch (...) {
            return E_FAIL;
        }
    }

    void FailLocked(size_t index, TyxResult code) {
        if (!m_failed || index < m_failedIndex) {
            m_result = code;
            m_failedIndex = index;
        }
        m_failed = true;
        m_ready.clear();
        m_room.notify_all();
    }

    ByteSink& m_sink;
    Spares& m_spares;
    const size_t m_lookahead;
    std::mutex m_mutex;
    std::condition_variable m_room;
    std::map<size_t, CompressedBlock> m_ready;
    size_t m_next = 0; // the block to write next
    bool m_writing = false;
    bool m_failed = false;
    size_t m_failedIndex = 0;
    TyxResult m_result = S_OK;
    uLong m_adler = adler32(0, Z_NULL, 0);
};

// Blocks cost up to five times as much as each other (photographic strips
// against masks), so one slow block must not hold up the threads behind it:
// up to 32 MiB of input may lie ahead of the next block to write.
constexpr size_t kHeldInput = 32u << 20;

size_t Lookahead(const ThreadPool& pool) {
    return std::max(2 * static_cast<size_t>(pool.Threads()) + 2,
                    kHeldInput / kParallelDeflateBlock);
}

struct Run {
    DeflateSource& source;
    const uint64_t total;
    Spares spares;
    OrderedWriter writer;

    Run(DeflateSource& in, ByteSink& out, const ThreadPool& pool)
        : source(in), total(in.Size()), writer(out, spares, Lookahead(pool)) {}

    void CompressOne(size_t index) {
        try {
            if (!writer.WaitForRoom(index))
                return;
            std::unique_ptr<BlockCompressor> compressor = spares.TakeCompressor();
            TyxResult result = Compress(index, *compressor);
            spares.GiveCompressor(std::move(compressor));
            if (result != S_OK)
                writer.Fail(index, result);
        } catch (...) { // allocation, or a source or sink that throws
            writer.Fail(index, E_FAIL);
        }
    }

private:
    TyxResult Compress(size_t index, BlockCompressor& compressor) {
        static const uint8_t kNothing = 0; // an empty input is read from nowhere
        BlockSpan span = SpanOf(total, index);
        const size_t length = span.dictionary + span.size;
        const uint8_t* input =
            length == 0 ? &kNothing
                        : source.Read(span.begin - span.dictionary, length, compressor.scratch);
        if (!input)
            return E_ACCESSDENIED;
        CompressedBlock block;
        block.bytes = spares.TakeBuffer();
        if (!compressor.Compress(input, input + span.dictionary, span, block))
            return E_FAIL;
        writer.Deliver(index, std::move(block));
        return S_OK;
    }
};

bool WriteTrailer(ByteSink& sink, uLong adler) {
    uint8_t trailer[4];
    AdlerTrailer(adler, trailer);
    return sink.Write(trailer, sizeof trailer);
}

class MemorySource : public DeflateSource {
public:
    explicit MemorySource(std::span<const uint8_t> input) : m_input(input) {}
    uint64_t Size() const override { return m_input.size(); }
    const uint8_t* Read(uint64_t offset, size_t size, std::vector<uint8_t>&) override {
        if (offset > m_input.size() || size > m_input.size() - offset)
            return nullptr;
        return m_input.data() + offset;
    }

private:
    std::span<const uint8_t> m_input;
};

// One descriptor shared by the threads: each read seeks first, under a lock.
class FileSource : public DeflateSource {
public:
    FileSource(FileHandle file, uint64_t size) : m_file(file), m_size(size) {}
    uint64_t Size() const override { return m_size; }
    const uint8_t* Read(uint64_t offset, size_t size, std::vector<uint8_t>& scratch) override {
        scratch.resize(size);
        std::lock_guard lock(m_mutex);
        if (!FileSeek(m_file, offset))
            return nullptr;
        for (size_t done = 0; done < size;) {
            uint32_t got = 0;
            uint32_t want = static_cast<uint32_t>(std::min<size_t>(size - done, kFileChunk));
            if (!FileRead(m_file, scratch.data() + done, want, &got) || got == 0)
                return nullptr; // an error, or the file became shorter
            done += got;
        }
        return scratch.data();
    }

private:
    std::mutex m_mutex;
    FileHandle m_file;
    uint64_t m_size;
};

} // namespace

TyxResult ParallelDeflate(DeflateSource& source, ByteSink& sink, ThreadPool& pool) {
    try {
        Run run(source, sink, pool);
        const size_t blocks = BlockCount(run.total);
        if (!sink.Write(kZlibHeader, sizeof kZlibHeader))
            return E_ACCESSDENIED;
        pool.ForEach(blocks, [&](size_t index) { run.CompressOne(index); });
        TyxResult result = run.writer.Result(blocks);
        if (result != S_OK)
            return result;
        return WriteTrailer(sink, run.writer.Adler()) ? S_OK : E_ACCESSDENIED;
    } catch (...) { // the pool could not take the batch, or a sink threw
        return E_FAIL;
    }
}

TyxResult ParallelDeflateMemory(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                                ThreadPool& pool) {
    output.clear();
    MemorySource source(input);
    MemorySink sink;
    const TyxResult result = ParallelDeflate(source, sink, pool);
    output = sink.take();
    return result;
}

TyxResult ParallelDeflateFile(const char* inputPath, const char* outputPath, ThreadPool& pool) {
    if (!inputPath || !outputPath)
        return E_INVALIDARG;
    ScopedFile input(FileOpenRead(inputPath, FileSharing::Read));
    if (!input.valid())
        return LastSystemError();
    uint64_t size = 0;
    if (!FileSize(input.get(), &size))
        return E_ACCESSDENIED;
    ScopedFile output(FileCreateWrite(outputPath, FileSharing::Exclusive));
    if (!output.valid())
        return LastSystemError();
    FileSource source(input.get(), size);
    FileSink sink(output.get());
    return ParallelDeflate(source, sink, pool);
}
