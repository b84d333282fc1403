// Where encoders put their bytes: a file being written or memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

private:
    std::vector<uint8_t> m_bytes;
};
