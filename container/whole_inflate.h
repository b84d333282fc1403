// A container inflated in one step in memory, where it fits. Several times
// faster than the engine's chunked stream through two 4096-byte buffers,
// which makes the inflation, the one part of a load that cannot be split,
// short. It accepts exactly the streams the engine accepts, with the same
// bytes; where it does not succeed, the caller runs the engine, whose
// verdict stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct WholeInflation {
    std::shared_ptr<const uint8_t> bytes; // shared by the writer of the file and the reader
    size_t size = 0;
};

// True with the inflated bytes when `path` is a plain file of at most
// `limit` bytes that begins with a complete zlib stream (anything after it is
// ignored, as the engine ignores it) of at most `limit` bytes. False on
// anything else, with no reason given.
bool InflateWhole(const char* path, size_t limit, WholeInflation* out);
