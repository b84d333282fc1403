// Streams one file into another through zlib, in two fixed 4096-byte chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <zlib.h>

struct ZlibCodec; // the zlib entry points of one direction

struct EngineOptions {
    // 0: the input keeps stdio's buffer and the output is unbuffered, so a
    // short write shows in the fwrite that made it. Otherwise both files get
    // stdio buffers of this many bytes, set once before their first byte
    // moves: a run then makes a few large reads and writes instead of one
    // system call per chunk, and a failed write shows at a later write or at
    // the close (the run fails all the same).
    size_t streamBuffer = 0;
    // The most bytes the output may take (0: no limit). A stream that
    // inflates to more stops there and fails, with outputTooLarge() set.
    uint64_t maxOutput = 0;
};

class ZlibEngine {
public:
    ZlibEngine();
    explicit ZlibEngine(const EngineOptions& options);
    virtual ~ZlibEngine() = default;

    virtual void OnNotify(int value);
    virtual void OnStatus(const char* text);

    // 1 on success (the output is complete and closed), 0 on failure.
    int CompressFile(const char* inputPath, const char* outputPath, int level);
    int DecompressFile(const char* inputPath, const char* outputPath);

    // After a failed run: the system's reason when the output could not be
    // created, written or closed (a full disk, a missing folder), else 0 (the
    // input was missing, unreadable or damaged).
    int OutputError() const { return m_outputError; }
    // The last run stopped at EngineOptions::maxOutput.
    bool outputTooLarge() const { return m_outputTooLarge; }

    z_stream m_stream;
    int m_bAbort = 0;
    FILE* m_pIn = nullptr;
    FILE* m_pOut = nullptr;
    int m_nResult = 0;
    unsigned char m_inBuf[4096];
    unsigned char m_outBuf[4096];

protected:
    // Virtual (after the two hooks above) so that tests can watch the passes,
    // fail them or raise the abort flag part-way through a run.
    virtual int FillInput();
    virtual int FlushOutput();

private:
    class RunFiles;

    bool OpenFiles(const char* inputPath, const char* outputPath);
    void BufferStream(FILE* stream, std::unique_ptr<char[]>& buffer, int plainMode);

    int Run(const char* inputPath, const char* outputPath, const ZlibCodec& codec, int level);
    void ResetRun();
    void Stream(const ZlibCodec& codec, int level);
    bool Consume(const ZlibCodec& codec);
    void Finish(const ZlibCodec& codec);
    void ReportStatus();
    int RunResult() const;

    EngineOptions m_options;
    int m_outputError = 0;
    uint64_t m_written = 0;
    bool m_outputTooLarge = false;
    std::unique_ptr<char[]> m_inStreamBuffer;
    std::unique_ptr<char[]> m_outStreamBuffer;
};
