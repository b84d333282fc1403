/*
 * Saves a 16-bit surface as a BMP or PNG file, and builds 4-bit mask BMPs in memory. Both BMP
 * kinds share one header routine, which is told how many bytes of masks or colour table stand
 * before the pixels. The surface writers create the file under its final name, give the reason for
 * a failure through error and delete what they had begun.
 */
#include "export/picture_writers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "platform/byte_order.h"
#include "platform/file.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMasksSize = 12;
constexpr uint32_t kBiBitfields = 3;

constexpr uint32_t kMaskColours = 16;

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    PutU16Le(out, v);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU32Le(out, v);
}

// File header and info header of an uncompressed bottom-up BMP.
void PutBmpHeaders(std::vector<uint8_t>& h, int32_t width, int32_t height, uint16_t bitCount,
                   uint32_t compression, uint32_t tableBytes, uint32_t pixelBytes,
                   uint32_t coloursUsed) {
    // Where the pixels start: 14 + 40 + 12 = 66 for a surface with its three masks, 14 + 40 + 64 =
    // 118 for a mask with 16 colours.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    h.push_back('B');
    h.push_back('M');
    PutU32(h, offset + pixelBytes);
    PutU16(h, 0);
    PutU16(h, 0);
    PutU32(h, offset);
    PutU32(h, kInfoHeaderSize);
    PutU32(h, static_cast<uint32_t>(width));
    PutU32(h, static_cast<uint32_t>(height)); // positive: bottom-up
    PutU16(h, 1);
    PutU16(h, bitCount);
    PutU32(h, compression);
    PutU32(h, pixelBytes);
    PutU32(h, 0); // resolution
    PutU32(h, 0);
    PutU32(h, coloursUsed);
    PutU32(h, 0);
}

std::vector<uint8_t> BmpHeaders(const Surface565& surface) {
    // Counts whole strides, padding included, and so must match what BmpRow returns for each row.
    const uint32_t pixelBytes = static_cast<uint32_t>(surface.stride) * surface.height;
    std::vector<uint8_t> h;
    PutBmpHeaders(h, surface.width, surface.height, 16, kBiBitfields, kMasksSize, pixelBytes, 0);
    PutU32(h, 0xF800);
    PutU32(h, 0x07E0);
    PutU32(h, 0x001F);
    return h;
}

// Storage order of the surface, each pixel little-endian, rows padded to the stride.
std::vector<uint8_t> BmpRow(const Surface565& surface, int32_t rowFromBottom) {
    std::vector<uint8_t> row;
    row.reserve(static_cast<size_t>(surface.stride));
    // BMP stores the bottom row first: with height 100, row 0 of the file is row 99 from the top.
    const int32_t yFromTop = surface.height - 1 - rowFromBottom;
    for (int32_t x = 0; x < surface.width; ++x)
        PutU16(row, surface.PixelFromTop(x, yFromTop));
    row.resize(static_cast<size_t>(surface.stride), 0);
    return row;
}

bool WriteAll(FileHandle file, const std::vector<uint8_t>& bytes) {
    return FileWrite(file, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Reads the last system error, so call it before any other system call can replace it.
std::string Reason(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(LastSystemError());
}

} // namespace

// Copying the top bits into the low ones makes the range reach both ends: 0 stays 0 and 31 becomes
// 248 | 7 = 255, where a plain shift would stop at 248. A middle value of 16 becomes 128 | 4 =
// 132.
void WidenRgb565(uint16_t pixel, uint8_t rgb[3]) {
    const unsigned r5 = pixel >> 11, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
    rgb[0] = static_cast<uint8_t>(r5 << 3 | r5 >> 2);
    rgb[1] = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
    rgb[2] = static_cast<uint8_t>(b5 << 3 | b5 >> 2);
}

// On failure error is written without a check, so it must not be null.
bool WriteSurfaceBmp(const Surface565& surface, const std::string& path, std::string* error) {
    ScopedFile file(FileCreateWrite(path.c_str(), FileSharing::Exclusive));
    if (!file.valid()) {
        *error = "cannot create " + path + ": " + std::strerror(LastSystemError());
        return false;
    }
    bool written = WriteAll(file.get(), BmpHeaders(surface));
    for (int32_t row = 0; written && row < surface.height; ++row)
        written = WriteAll(file.get(), BmpRow(surface, row));
    // The reason is taken first, because closing and deleting may change the last system error.
    // The file is closed before the delete, since some systems refuse to delete an open file.
    if (!written) {
        *error = Reason(path);
        file.close();
        FileDelete(path.c_str());
    }
    return written;
}

bool WriteSurfacePng(const Surface565& surface, const std::string& path, std::string* error) {
    std::vector<uint8_t> rgb(static_cast<size_t>(surface.width) * surface.height * 3);
    uint8_t* p = rgb.data();
    for (int32_t y = 0; y < surface.height; ++y)
        for (int32_t x = 0; x < surface.width; ++x, p += 3)
            WidenRgb565(surface.PixelFromTop(x, y), p);

    FileHandle handle = FileCreateWrite(path.c_str(), FileSharing::Exclusive);
    FILE* stream = OpenStream(handle, "wb");
    if (!stream) {
        *error = "cannot create " + path + ": " + std::strerror(LastSystemError());
        // Without a stream the handle still belongs to this function. Once a stream exists, fclose
        // is the only close.
        if (handle != kNoFile) {
            FileClose(handle);
            FileDelete(path.c_str());
        }
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    // Row stride 0 tells libpng that the rows are packed, which is how the buffer was filled: 3
    // bytes per pixel, no padding.
    const bool encoded = png_image_write_to_stdio(&image, stream, 0, rgb.data(), 0, nullptr) != 0;
    // Closed whether or not encoding worked. Buffered bytes may reach the disk only now, so a full
    // disk can first show here.
    const bool closed = std::fclose(stream) == 0;
    if (encoded && closed)
        return true;
    *error = encoded ? Reason(path) : "cannot write " + path + ": " + image.message;
    FileDelete(path.c_str());
    return false;
}

std::vector<uint8_t> EncodeMaskBmp(int width, int height, const std::vector<uint8_t>& codes) {
    // Rounds 4 bits per pixel up to whole 32-bit units: width 5 gives (20 + 31) / 32 = 1 unit or 4
    // bytes, width 9 gives 2 units or 8 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(width) * 4 + 31) / 32) * 4;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> b;
    PutBmpHeaders(b, width, height, 4, 0, 4 * kMaskColours, pixelBytes, kMaskColours);
    for (uint32_t i = 0; i < kMaskColours; ++i)
        PutU32(b, i * 0x111111);                  // a grey ramp, so the mask is viewable
    for (int row = height - 1; row >= 0; --row) { // bottom-up
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < width; ++x) {
            // at() throws std::out_of_range when codes holds fewer than width * height entries.
            const uint8_t code = codes.at(static_cast<size_t>(row) * width + x) & 0x0F;
            // The left pixel of a pair takes the high half of the byte: codes 3 and 10 give 0x3A.
            // With an odd width the last low half stays 0.
            line[x / 2] |= x % 2 == 0 ? static_cast<uint8_t>(code << 4) : code;
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}
