/*
 * Builds BMP files byte by byte. One header routine serves both the 16-bit surface writer, which
 * sends row after row to a sink, and the 4-bit mask encoder, which returns the whole file in
 * memory. The header's offset and sizes are computed before any pixel is put out, so the masks or
 * colour table and the padded rows that follow must add up to exactly those figures.
 */
#include "export/bmp_writer.h"

#include "export/atomic_output.h"
#include "platform/byte_order.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMasksSize = 12;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kMaskColours = 16;

// File header and info header of an uncompressed bottom-up BMP.
void PutBmpHeaders(std::vector<uint8_t>& h, int32_t width, int32_t height, uint16_t bitCount,
                   uint32_t compression, uint32_t tableBytes, uint32_t pixelBytes,
                   uint32_t coloursUsed) {
    // Pixels start after the masks or colour table: 14 + 40 + 12 = 66 for a surface, 14 + 40 + 64
    // = 118 for a mask.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    h.push_back('B');
    h.push_back('M');
    PutU32Le(h, offset + pixelBytes);
    PutU16Le(h, 0);
    PutU16Le(h, 0);
    PutU32Le(h, offset);
    PutU32Le(h, kInfoHeaderSize);
    PutU32Le(h, static_cast<uint32_t>(width));
    PutU32Le(h, static_cast<uint32_t>(height)); // positive: bottom-up
    PutU16Le(h, 1);
    PutU16Le(h, bitCount);
    PutU32Le(h, compression);
    PutU32Le(h, pixelBytes);
    PutU32Le(h, 0); // resolution
    PutU32Le(h, 0);
    PutU32Le(h, coloursUsed);
    PutU32Le(h, 0);
}

bool Consistent(const Surface565& s) {
    // The 66 bytes before the pixels are set aside so that the 32-bit file size cannot overflow;
    // the products are taken in 64 bits for the same reason.
    return s.width > 0 && s.height > 0 && s.stride >= 2 * static_cast<int64_t>(s.width) &&
           static_cast<int64_t>(s.stride) * s.height <= UINT32_MAX - 66;
}

} // namespace

ExportResult WriteSurfaceBmp(const Surface565& surface, ByteSink& sink) {
    if (!Consistent(surface))
        return ExportResult::Fail(ExportStatus::InvalidArgument);
    const uint32_t pixelBytes = static_cast<uint32_t>(surface.stride) * surface.height;
    std::vector<uint8_t> bytes;
    PutBmpHeaders(bytes, surface.width, surface.height, 16, kBiBitfields, kMasksSize, pixelBytes,
                  0);
    PutU32Le(bytes, 0xF800);
    PutU32Le(bytes, 0x07E0);
    PutU32Le(bytes, 0x001F);
    if (!sink.Write(bytes.data(), bytes.size()))
        return ExportResult::Fail(ExportStatus::WriteFailed);
    std::vector<uint8_t> row;
    for (int32_t fromBottom = 0; fromBottom < surface.height; ++fromBottom) {
        row.clear();
        const int32_t yFromTop = surface.height - 1 - fromBottom;
        for (int32_t x = 0; x < surface.width; ++x)
            PutU16Le(row, surface.PixelFromTop(x, yFromTop));
        // Pads the row with zeros and never cuts pixels, since Consistent requires a stride of at
        // least two bytes per pixel.
        row.resize(static_cast<size_t>(surface.stride), 0);
        if (!sink.Write(row.data(), row.size()))
            return ExportResult::Fail(ExportStatus::WriteFailed);
    }
    return {};
}

ExportResult WriteSurfaceBmpFile(const Surface565& surface, const std::string& path) {
    return WriteFileReplacing(path, [&](ByteSink& sink) { return WriteSurfaceBmp(surface, sink); });
}

// codes needs width * height entries: at() throws std::out_of_range when it runs past the end.
std::vector<uint8_t> EncodeMaskBmp(int width, int height, const std::vector<uint8_t>& codes) {
    // Rows are rounded up to whole 32-bit words: 9 pixels take 36 bits, (36 + 31) / 32 = 2 words,
    // so 8 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(width) * 4 + 31) / 32) * 4;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> b;
    PutBmpHeaders(b, width, height, 4, 0, 4 * kMaskColours, pixelBytes, kMaskColours);
    for (uint32_t i = 0; i < kMaskColours; ++i)
        PutU32Le(b, i * 0x111111);                // a grey ramp, so the mask is viewable
    for (int row = height - 1; row >= 0; --row) { // bottom-up
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < width; ++x) {
            const uint8_t code = codes.at(static_cast<size_t>(row) * width + x) & 0x0F;
            // Two pixels share a byte, the left one in the high half: codes 3 and 10 give 0x3A.
            line[x / 2] |= x % 2 == 0 ? static_cast<uint8_t>(code << 4) : code;
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}
