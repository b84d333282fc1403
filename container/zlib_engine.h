// Streams one file into another through zlib, in two fixed 4096-byte chunks.
#pragma once

#include <cstdio>
#include <zlib.h>

struct ZlibCodec; // the zlib entry points of one direction

class ZlibEngine {
public:
    ZlibEngine();
    virtual ~ZlibEngine() = default;

    virtual void OnNotify(int value);
    virtual void OnStatus(const char* text);

    // 1 on success (the output is complete and closed), 0 on failure.
    int CompressFile(const char* inputPath, const char* outputPath, int level);
    int DecompressFile(const char* inputPath, const char* outputPath);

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

    int Run(const char* inputPath, const char* outputPath, const ZlibCodec& codec, int level);
    void ResetRun();
    void Stream(const ZlibCodec& codec, int level);
    bool Consume(const ZlibCodec& codec);
    void Finish(const ZlibCodec& codec);
    void ReportStatus();
    int RunResult() const;
};
