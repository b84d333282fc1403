// The engine the packer and the loader run: ZlibEngine with large stdio
// buffers on its two files, so a run makes a few large reads and writes of
// its (temporary) files instead of one system call per 4096-byte chunk. The
// engine's own two chunks and its steps are unchanged.
#pragma once

#include <cstddef>
#include <memory>

#include "container/zlib_engine.h"

class BufferedFileEngine : public ZlibEngine {
public:
    static constexpr size_t kStreamBuffer = 256 * 1024;

protected:
    // Gives each new pair of files its buffers before their first read or
    // write. A failed write then shows at a later write or at the close
    // instead of at the chunk that made it; the run fails all the same,
    // which is all the packer and the loader look at.
    int FillInput() override;

private:
    void BufferStreams();

    std::unique_ptr<char[]> m_inStreamBuffer;
    std::unique_ptr<char[]> m_outStreamBuffer;
    FILE* m_bufferedIn = nullptr;
    FILE* m_bufferedOut = nullptr;
};
