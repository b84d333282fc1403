#include "container/zlib_engine.h"

#include <new>

#include "platform/file.h"
#include "platform/system_error.h"

namespace {

constexpr int kChunk = 4096;
constexpr int kIoFailed = -1; // m_nResult after a failed read or write

int DeflateInitAt(z_stream* stream, int level) {
    return deflateInit(stream, level);
}

int InflateInitNoLevel(z_stream* stream, int) {
    return inflateInit(stream);
}

} // namespace

struct ZlibCodec {
    int (*init)(z_stream*, int level);
    int (*step)(z_stream*, int flush);
    int (*end)(z_stream*);
};

// Closes both files of a run on every way out, exceptions included.
namespace {

// The reason of a failed call on the output stream; never 0.
int OutputFailure() {
    const int error = LastStreamError();
    return error != 0 ? error : LastSystemError();
}

} // namespace

class ZlibEngine::RunFiles {
public:
    explicit RunFiles(ZlibEngine& engine) : m_engine(engine) {}
    ~RunFiles() { close(); }
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    // False when the output could not be closed cleanly.
    bool close() {
        bool ok = true;
        if (m_engine.m_pIn)
            std::fclose(m_engine.m_pIn);
        if (m_engine.m_pOut) {
            ClearStreamError();
            ok = std::fclose(m_engine.m_pOut) == 0;
            if (!ok && m_engine.m_outputError == 0)
                m_engine.m_outputError = OutputFailure();
        }
        m_engine.m_pIn = nullptr;
        m_engine.m_pOut = nullptr;
        return ok;
    }

private:
    ZlibEngine& m_engine;
};

namespace {

// Ends an initialised stream on every way out.
class StreamEnd {
public:
    StreamEnd(z_stream* stream, int (*end)(z_stream*)) : m_stream(stream), m_end(end) {}
    ~StreamEnd() { m_end(m_stream); }
    StreamEnd(const StreamEnd&) = delete;
    StreamEnd& operator=(const StreamEnd&) = delete;

private:
    z_stream* m_stream;
    int (*m_end)(z_stream*);
};

const ZlibCodec& DeflateCodec() {
    static const ZlibCodec codec{DeflateInitAt, deflate, deflateEnd};
    return codec;
}

const ZlibCodec& InflateCodec() {
    static const ZlibCodec codec{InflateInitNoLevel, inflate, inflateEnd};
    return codec;
}

} // namespace

ZlibEngine::ZlibEngine() : ZlibEngine(EngineOptions{}) {}

ZlibEngine::ZlibEngine(const EngineOptions& options) : m_options(options) {
    m_stream.zalloc = Z_NULL;
    m_stream.zfree = Z_NULL;
    m_stream.opaque = Z_NULL;
}

void ZlibEngine::OnNotify(int) {}

void ZlibEngine::OnStatus(const char*) {}

int ZlibEngine::CompressFile(const char* inputPath, const char* outputPath, int level) {
    return Run(inputPath, outputPath, DeflateCodec(), level);
}

int ZlibEngine::DecompressFile(const char* inputPath, const char* outputPath) {
    return Run(inputPath, outputPath, InflateCodec(), 0);
}

int ZlibEngine::Run(const char* inputPath, const char* outputPath, const ZlibCodec& codec,
                    int level) {
    ResetRun();
    if (!OpenFiles(inputPath, outputPath))
        return 0;
    RunFiles files(*this);
    int result;
    try {
        Stream(codec, level);
        ReportStatus();
        result = RunResult();
    } catch (...) {
        result = 0;
    }
    // A last error on closing the output means it is not complete.
    return files.close() ? result : 0;
}

bool ZlibEngine::OpenFiles(const char* inputPath, const char* outputPath) {
    if (!inputPath || !outputPath)
        return false;
    m_pIn = OpenReadStream(inputPath);
    if (!m_pIn)
        return false;
    // Created or truncated, never through a symbolic link, no lock taken.
    m_pOut = OpenWriteStream(outputPath, FileSharing::Unlocked);
    if (!m_pOut) {
        m_outputError = LastSystemError();
        std::fclose(m_pIn);
        m_pIn = nullptr;
        return false;
    }
    // setvbuf is allowed only before the first operation on a stream: each
    // stream gets its buffering here, exactly once.
    BufferStream(m_pIn, m_inStreamBuffer, -1);
    BufferStream(m_pOut, m_outStreamBuffer, _IONBF);
    return true;
}

// Without the option, or without memory for its buffer, a stream gets
// `plainMode` (-1: stdio's default).
void ZlibEngine::BufferStream(FILE* stream, std::unique_ptr<char[]>& buffer, int plainMode) {
    const size_t size = m_options.streamBuffer;
    if (size != 0 && !buffer)
        buffer.reset(new (std::nothrow) char[size]);
    if (size != 0 && buffer)
        std::setvbuf(stream, buffer.get(), _IOFBF, size);
    else if (plainMode >= 0)
        std::setvbuf(stream, nullptr, plainMode, 0);
}

void ZlibEngine::ResetRun() {
    m_nResult = Z_OK;
    m_outputError = 0;
    m_stream.next_in = m_inBuf;
    m_stream.avail_in = 0;
    m_stream.next_out = m_outBuf;
    m_stream.avail_out = kChunk;
    m_bAbort = 0;
    m_written = 0;
    m_outputTooLarge = false;
}

void ZlibEngine::Stream(const ZlibCodec& codec, int level) {
    int init = codec.init(&m_stream, level);
    if (init != Z_OK) {
        m_nResult = init;
        return;
    }
    StreamEnd end(&m_stream, codec.end);
    if (Consume(codec))
        Finish(codec);
}

// True when the finishing phase is to follow.
bool ZlibEngine::Consume(const ZlibCodec& codec) {
    for (;;) {
        if (m_bAbort)
            return false;
        if (FillInput() == 0)
            return m_nResult != kIoFailed;
        m_nResult = codec.step(&m_stream, Z_NO_FLUSH);
        FlushOutput();
        if (m_nResult == kIoFailed)
            return false;
        if (m_nResult != Z_OK)
            return true;
    }
}

void ZlibEngine::Finish(const ZlibCodec& codec) {
    for (;;) {
        if (m_bAbort)
            return;
        m_nResult = codec.step(&m_stream, Z_FINISH);
        if (FlushOutput() == 0)
            return;
        if (m_nResult != Z_OK)
            return;
    }
}

void ZlibEngine::ReportStatus() {
    if (m_bAbort) {
        OnStatus("abort");
    } else if (m_nResult != Z_OK && m_nResult != Z_STREAM_END) {
        OnStatus("error");
    } else {
        OnStatus("OK");
        m_nResult = Z_OK;
    }
}

int ZlibEngine::RunResult() const {
    if (m_bAbort)
        return 0;
    return (m_nResult == Z_OK || m_nResult == Z_STREAM_END) ? 1 : 0;
}

// A read error is not the end of the input: it fails the run like a failed
// write, so a half-read file never passes for a whole one.
int ZlibEngine::FillInput() {
    if (m_stream.avail_in == 0) {
        m_stream.next_in = m_inBuf;
        size_t got = std::fread(m_inBuf, 1, kChunk, m_pIn);
        if (std::ferror(m_pIn)) {
            m_nResult = kIoFailed;
            got = 0;
        }
        m_stream.avail_in = static_cast<uInt>(got);
    }
    return static_cast<int>(m_stream.avail_in);
}

int ZlibEngine::FlushOutput() {
    int n = kChunk - static_cast<int>(m_stream.avail_out);
    if (n == 0)
        return 0;
    ClearStreamError();
    m_written += static_cast<uint64_t>(n);
    if (m_options.maxOutput != 0 && m_written > m_options.maxOutput) {
        m_outputTooLarge = true;
        m_nResult = kIoFailed;
        return 0;
    }
    if (std::fwrite(m_outBuf, 1, static_cast<size_t>(n), m_pOut) < static_cast<size_t>(n)) {
        m_outputError = OutputFailure();
        m_nResult = kIoFailed;
        return 0;
    }
    m_stream.next_out = m_outBuf;
    m_stream.avail_out = kChunk;
    return n;
}
