#include "container/streamed_records.h"

#include "container/buffered_engine.h"
#include "container/header_io.h"
#include "container/inflation_limit.h"
#include "container/record_reader.h"
#include "container/whole_inflate.h"
#include "platform/byte_order.h"
#include "platform/byte_sink.h"
#include "platform/spin_wait.h"

namespace {

// The engine, handing on each piece once it is written.
class TeeEngine : public ZlibEngine {
public:
    TeeEngine(const EngineOptions& options, InflatedStream& stream)
        : ZlibEngine(options), m_stream(stream) {}

    // The run stopped because the reader needs nothing more.
    bool stoppedForReader() const { return m_stoppedForReader; }

    // Inflated bytes handed on so far.
    uint64_t handedOn() const { return m_handedOn; }

protected:
    // Past what memory holds (where a load could have inflated it all in one
    // step) the run stops once the reader has every member it needs.
    int FlushOutput() override {
        const int written = ZlibEngine::FlushOutput();
        if (written > 0) {
            m_stream.Append(m_outBuf, static_cast<size_t>(written));
            m_handedOn += static_cast<uint64_t>(written);
        }
        if (m_handedOn > m_stream.held() && m_stream.abandoned()) {
            m_stoppedForReader = true;
            m_bAbort = 1;
        }
        return written;
    }

private:
    InflatedStream& m_stream;
    bool m_stoppedForReader = false;
    uint64_t m_handedOn = 0;
};

// Finishes the stream as failed unless told otherwise, so a reader never
// waits for bytes that will not come.
class FinishStream {
public:
    explicit FinishStream(InflatedStream& stream) : m_stream(stream) {}
    ~FinishStream() { m_stream.Finish(m_complete, m_file); }
    FinishStream(const FinishStream&) = delete;
    FinishStream& operator=(const FinishStream&) = delete;
    void Complete(FileHandle file) {
        m_complete = true;
        m_file = file;
    }

private:
    InflatedStream& m_stream;
    bool m_complete = false;
    FileHandle m_file = kNoFile;
};

class StreamRecordBytes : public RecordBytes {
public:
    explicit StreamRecordBytes(InflatedStream& stream) : m_stream(stream) {}
    bool ReadLength(uint32_t* length) override {
        uint8_t bytes[4];
        if (m_stream.Read(bytes, sizeof bytes) != sizeof bytes)
            return false;
        *length = GetU32Le(bytes);
        return true;
    }
    CopyEnd CopyTo(FileHandle to, uint64_t count) override { return m_stream.CopyTo(to, count); }

private:
    InflatedStream& m_stream;
};

ContainerStatus Fault(ContainerFault fault, int systemError = 0) {
    return ContainerStatus{fault, systemError};
}

// The inflated bytes into the temporary file as the engine makes it:
// created or truncated, never through a link, no lock.
bool WriteInflatedFile(const char* tempPath, const WholeInflation& whole) {
    ScopedFile out(FileCreateWrite(tempPath, FileSharing::Unlocked));
    return out.valid() && FileSink(out.get()).Write(whole.bytes.get(), whole.size);
}

ContainerStatus OpenInflated(const char* tempPath, ScopedFile* inflated) {
    inflated->reset(FileOpenRead(tempPath, FileSharing::Exclusive));
    uint64_t size = 0;
    if (!inflated->valid() || !FileSize(inflated->get(), &size))
        return Fault(ContainerFault::InflatedUnreadable, LastSystemError());
    return {};
}

// Through the engine into the temporary file, every piece written passed to
// `stream`, which is finished on every way out.
ContainerStatus InflateIntoStream(const char* path, const char* tempPath, InflatedStream& stream,
                                  ScopedFile* inflated, bool* pastHeld) {
    FinishStream finish(stream);
    EngineOptions options;
    options.streamBuffer = BufferedFileEngine::kStreamBuffer;
    options.maxOutput = MaxInflatedBytes();
    TeeEngine engine(options, stream);
    if (!engine.DecompressFile(path, tempPath)) {
        *pastHeld = engine.handedOn() > stream.held();
        if (engine.stoppedForReader())
            return {}; // the reader has every member it needs
        if (engine.outputTooLarge())
            return Fault(ContainerFault::InflatedTooLarge);
        return InflationFault(engine, path);
    }
    ContainerStatus status = OpenInflated(tempPath, inflated);
    if (status.ok())
        finish.Complete(inflated->get());
    return status;
}

// In memory into the whole of `stream`, where it fits; `*whole` keeps the
// bytes for the temporary file. False, with nothing put in the stream.
bool InflateWholeIntoStream(const char* path, InflatedStream& stream, WholeInflation* whole) {
    return InflateWhole(path, stream.held(), whole) &&
           stream.AppendWhole(whole->bytes, whole->size);
}

// The bytes of a whole inflation into the temporary file, then opened.
ContainerStatus WriteInflatedContainer(const char* tempPath, const WholeInflation& whole,
                                       ScopedFile* inflated) {
    if (!WriteInflatedFile(tempPath, whole))
        return Fault(ContainerFault::TempWrite, LastSystemError());
    return OpenInflated(tempPath, inflated);
}

} // namespace

bool InflationRoles::Inflate(ContainerStatus* status, ScopedFile* inflated) {
    if (InflateWholeIntoStream(m_path, m_stream, &m_whole)) {
        Decide(Route::Whole);
        return true;
    }
    m_whole = {};
    Decide(Route::Streamed);
    *status = InflateIntoStream(m_path, m_tempPath, m_stream, inflated, &m_failedPastHeld);
    return false;
}

bool InflationRoles::WriteUnlessReading(ContainerStatus* status, ScopedFile* inflated) {
    if (Wait() == Route::Streamed)
        return true;
    *status = WriteInflatedContainer(m_tempPath, m_whole, inflated);
    m_whole = {};
    return false;
}

void InflationRoles::Decide(Route route) {
    {
        std::lock_guard lock(m_mutex);
        m_route = route;
    }
    m_decided.notify_one();
}

InflationRoles::Route InflationRoles::Wait() {
    SpinThenWait(
        m_mutex, m_decided, [&] { return m_route.load() != Route::Undecided; }, kSpinBeforeSleep);
    return m_route.load();
}

ContainerStatus ReadStreamHeader(InflatedStream& stream, TyxHeader* header) {
    uint8_t bytes[kTyxHeaderSize];
    const size_t got = stream.Read(bytes, sizeof bytes);
    return HeaderReadStatus(ParseTyxHeader(bytes, got, header), got);
}

ContainerStatus ExtractStreamRecord(InflatedStream& stream, const char* path) {
    StreamRecordBytes source(stream);
    return ExtractRecordFrom(source, path);
}
