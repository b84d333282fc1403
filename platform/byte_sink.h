// Where writers put their bytes: an open file or memory. Picture encoders and
// the block-parallel deflate write through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // All `size` bytes or false; after a false the sink stays failed.
    virtual bool Write(const void* data, size_t size) = 0;
};

class MemorySink : public ByteSink {
public:
    bool Write(const void* data, size_t size) override;
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// Writes to an open file, in pieces the file calls take.
class FileSink : public ByteSink {
public:
    explicit FileSink(FileHandle file) : m_file(file) {}
    bool Write(const void* data, size_t size) override;

private:
    FileHandle m_file;
};
