// The engine the packer and the loader run: ZlibEngine with 256 KiB stdio
// buffers on its two files (EngineOptions::streamBuffer), so a run makes a
// few large reads and writes of its temporary files. Its own two chunks and
// its steps are unchanged.
#pragma once

#include <cstddef>

#include "container/zlib_engine.h"

class BufferedFileEngine : public ZlibEngine {
public:
    static constexpr size_t kStreamBuffer = 256 * 1024;

    BufferedFileEngine() : ZlibEngine(EngineOptions{kStreamBuffer}) {}
};
