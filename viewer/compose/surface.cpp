/*
 * Allocates the 16-bit picture and finds rows and pixels in it. Create works out the size in 64
 * bits and sets the fields only once the bytes exist, so a failure leaves an empty surface that
 * still passes IsConsistent. Row repeats that check on each call, and the pointer it gives holds
 * only until bytes is reassigned.
 */
#include "viewer/compose/surface.h"

#include <new>
#include <stdexcept>

int64_t Surface565Stride(int64_t width) {
    // Width 3 needs 48 bits: (48 + 31) / 32 = 2 units of 4 bytes, so 8 bytes, the last 2 of them
    // padding.
    return ((16 * width + 31) / 32) * 4;
}

bool Surface565::Create(int32_t w, int32_t h) {
    width = height = stride = 0;
    bytes.clear();
    if (w < 0 || h < 0)
        return false;
    const int64_t rowBytes = Surface565Stride(w);
    // With h = 0 the product is 0, so only the first test stops a row too long for the int32_t
    // stride.
    if (rowBytes > INT32_MAX || rowBytes * h > kMaxSurfaceBytes)
        return false;
    try {
        bytes.assign(static_cast<size_t>(rowBytes * h), 0);
    } catch (const std::bad_alloc&) {
        bytes = {};
        return false;
    } catch (const std::length_error&) {
        bytes = {};
        return false;
    }
    width = w;
    height = h;
    stride = static_cast<int32_t>(rowBytes);
    return true;
}

bool Surface565::IsConsistent() const {
    if (width < 0 || height < 0 || stride != Surface565Stride(width))
        return false;
    // Neither factor can be negative here, so the casts keep their values.
    return static_cast<uint64_t>(stride) * static_cast<uint64_t>(height) == bytes.size();
}

uint16_t* Surface565::Row(int32_t rowFromBottom) {
    return const_cast<uint16_t*>(static_cast<const Surface565*>(this)->Row(rowFromBottom));
}

const uint16_t* Surface565::Row(int32_t rowFromBottom) const {
    if (rowFromBottom < 0 || rowFromBottom >= height || !IsConsistent())
        return nullptr;
    // Rows start at multiples of 4 bytes of an allocation aligned for any
    // scalar, so the 16-bit view is properly aligned.
    const uint8_t* row = bytes.data() + static_cast<size_t>(rowFromBottom) * stride;
    return reinterpret_cast<const uint16_t*>(row);
}

uint16_t Surface565::PixelFromTop(int32_t x, int32_t yFromTop) const {
    if (x < 0 || x >= width || yFromTop < 0 || yFromTop >= height)
        return 0;
    const uint16_t* row = Row(height - 1 - yFromTop);
    return row ? row[x] : 0;
}
