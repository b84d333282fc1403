/*
 * Reads a container file whole, inflates it with one libdeflate call and hands the result out as
 * shared bytes. `limit` caps the packed file and the inflated data separately, so buffers for both
 * exist at once. `out` is written only after the inflation has succeeded.
 */
#include "container/whole_inflate.h"

#include <libdeflate.h>
#include <new>

#include "platform/file.h"
#include "platform/file_bytes.h"
#include "platform/large_buffer.h"

namespace {

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The whole file, when it is a plain file of at most `limit` bytes. A pipe
// is left to the engine: it can be read only once.
LargeBuffer ReadWholeFile(const char* path, size_t limit, size_t* size) {
    if (!IsPlainFile(path))
        return nullptr;
    ScopedFile file(FileOpenRead(path, FileSharing::Unlocked));
    uint64_t length = 0;
    // ReadExactly gets a 32-bit count: without the last test, a length of 4 GiB + 10 would be cut
    // to 10.
    if (!file.valid() || !FileSize(file.get(), &length) || length == 0 || length > limit ||
        length > UINT32_MAX)
        return nullptr;
    LargeBuffer bytes = AllocateLargeBuffer(static_cast<size_t>(length));
    if (!bytes || !ReadExactly(file.get(), bytes.get(), static_cast<uint32_t>(length)))
        return nullptr;
    *size = static_cast<size_t>(length);
    return bytes;
}

} // namespace

bool InflateWhole(const char* path, size_t limit, WholeInflation* out) {
    size_t packedSize = 0;
    const LargeBuffer packed = ReadWholeFile(path, limit, &packedSize);
    if (!packed)
        return false;
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    LargeBuffer inflated = AllocateLargeBuffer(limit);
    if (!decompressor || !inflated)
        return false;
    size_t used = 0, size = 0;
    // Passing `&size` permits output shorter than `limit`; with null there, libdeflate would
    // demand exactly `limit` bytes.
    if (libdeflate_zlib_decompress_ex(decompressor.get(), packed.get(), packedSize, inflated.get(),
                                      limit, &used, &size) != LIBDEFLATE_SUCCESS)
        return false;
    try {
        // Copied before release() empties the owner, since the shared_ptr must free the buffer the
        // same way.
        const LargeBufferFree free = inflated.get_deleter();
        out->bytes = std::shared_ptr<const uint8_t>(inflated.release(), free);
    } catch (const std::bad_alloc&) {
        return false; // the deleter has freed the buffer
    }
    out->size = size;
    return true;
}
