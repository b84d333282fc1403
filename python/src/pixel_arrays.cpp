/*
 * Copies 16-bit and 4-bit bottom-up DIB blocks into new numpy arrays, top row first, and hands an
 * RGBA frame to numpy without copying it. Both block readers hold a BlockLock while they read,
 * have CheckedInfo test the block's length, then fetch rows through TopDownRow. They create Python
 * objects, so the GIL must be held.
 */
#include "python/src/pixel_arrays.h"

#include <cstring>
#include <vector>

#include "image/dib.h"
#include "platform/block_owner.h"

namespace py = pybind11;

namespace {

// The block's header when the block holds one and every row it announces.
const BITMAPINFOHEADER* CheckedInfo(const BlockLock& lock, uint16_t bitCount) {
    if (lock.size() < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(lock.bytes());
    // A negative biHeight would mean a top-down block, which TopDownRow cannot index, so it is
    // refused here.
    if (info->biBitCount != bitCount || info->biWidth < 0 || info->biHeight < 0)
        return nullptr;
    // Computed in 64 bits, so a huge width times height cannot wrap round and pass the length
    // check below.
    const uint64_t rows = DibStride(static_cast<uint64_t>(info->biWidth), bitCount) *
                          static_cast<uint64_t>(info->biHeight);
    const uint64_t offset = static_cast<uint64_t>(DibBits(info) - lock.bytes());
    return offset + rows <= lock.size() ? info : nullptr;
}

// Row y of the picture counted from the top, in a bottom-up block.
const uint8_t* TopDownRow(const BITMAPINFOHEADER* info, int32_t y) {
    const uint64_t stride =
        DibStride(static_cast<uint64_t>(info->biWidth), static_cast<uint64_t>(info->biBitCount));
    // With height 3, y = 0 reads stored row 2 and y = 2 reads stored row 0.
    return DibBits(info) + stride * static_cast<uint64_t>(info->biHeight - 1 - y);
}

} // namespace

py::array_t<uint8_t> ImageArrayOf(MemHandle image) {
    const BlockLock lock(image);
    const BITMAPINFOHEADER* info = CheckedInfo(lock, 16);
    if (!info)
        throw py::value_error("the view's image is not an RGB565 picture");
    const int32_t width = info->biWidth;
    const int32_t height = info->biHeight;
    py::array_t<uint8_t> out({height, width, 3});
    uint8_t* to = out.mutable_data();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = TopDownRow(info, y);
        for (int32_t x = 0; x < width; ++x, to += 3) {
            uint16_t pixel = 0;
            std::memcpy(&pixel, row + 2 * x, sizeof pixel);
            Widen565(pixel, to);
        }
    }
    return out;
}

py::object MaskArrayOf(MemHandle mask) {
    const BlockLock lock(mask);
    const BITMAPINFOHEADER* info = CheckedInfo(lock, 4);
    if (!info)
        return py::none();
    const int32_t width = info->biWidth;
    const int32_t height = info->biHeight;
    py::array_t<uint8_t> out({height, width});
    uint8_t* to = out.mutable_data();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = TopDownRow(info, y);
        for (int32_t x = 0; x < width; ++x) {
            // Two pixels share a byte, the left one in the high half: 0x3A gives code 3 at even x,
            // then 10 at odd x.
            const uint8_t pair = row[x / 2];
            *to++ = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
        }
    }
    return out;
}

py::array_t<uint8_t> RgbaArrayOf(RgbaFrame&& frame) {
    // The vector moves to the heap so that the pixels outlive this call; the capsule is the
    // array's base and deletes the vector once no array refers to it.
    auto* pixels = new std::vector<uint8_t>(std::move(frame.pixels));
    py::capsule owner(pixels, [](void* p) { delete static_cast<std::vector<uint8_t>*>(p); });
    return py::array_t<uint8_t>({frame.height, frame.width, 4}, pixels->data(), owner);
}
