/*
 * Encodes frames as PNG and checks them at two levels: the pixels as libpng reads them, and the
 * raw zlib stream inside the IDAT chunks. The second level matters because the image is compressed
 * in bands that have to join into a single stream. ShortSink stands for an output that runs full,
 * to see that a refused write is reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "decoders.h"
#include "export/png_writer.h"
#include "export_fixtures.h"
#include "tests/fixtures/fixtures.h"

namespace {

// Takes `room` bytes, then refuses.
class ShortSink : public ByteSink {
public:
    explicit ShortSink(size_t room) : m_room(room) {}
    bool Write(const void*, size_t size) override {
        // A write that fits exactly is accepted. A refused one leaves m_room unchanged, so a
        // smaller write could still succeed later.
        if (size > m_room)
            return false;
        m_room -= size;
        return true;
    }

private:
    size_t m_room;
};

Bytes Png(const RgbaFrame& frame) {
    MemorySink sink;
    EXPECT_TRUE(WritePng(frame, sink).ok());
    return sink.bytes();
}

TEST(WritePng, RoundTripsThroughLibpng) {
    RgbaFrame opaque = ManyColorFrame(37, 23);
    RgbaFrame transparent = opaque;
    // The pixel comparison is exact, so the colour under alpha 0 must be kept as well.
    transparent.Pixel(5, 7)[3] = 0;
    transparent.Pixel(6, 7)[3] = 128;
    const struct {
        const char* what;
        const RgbaFrame& frame;
        int channels;
    } cases[] = {{"opaque: RGB", opaque, 3}, {"with alpha: RGBA", transparent, 4}};
    for (const auto& c : cases) {
        const DecodedPng decoded = DecodePng(Png(c.frame));
        EXPECT_EQ(decoded.channels, c.channels) << c.what;
        EXPECT_EQ(decoded.frame.width, c.frame.width);
        EXPECT_EQ(decoded.frame.pixels, c.frame.pixels) << c.what;
    }
}

// The concatenated IDAT data of a PNG file.
Bytes IdatStream(const Bytes& png) {
    Bytes stream;
    // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and
    // 4 of CRC, so the next one is 12 + length further on.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length =
            uint32_t{png[at]} << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
            stream.insert(stream.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    return stream;
}

TEST(WritePng, BandsDeflatedApartMakeOneValidStream) {
    // 4097 bytes a row: a band of 255 rows, so three bands and a short one.
    RgbaFrame frame = ManyColorFrame(1024, 800);
    // One pixel that is not opaque makes the file RGBA: 1024 x 4 bytes and a filter byte give the
    // 4097.
    frame.Pixel(1023, 799)[3] = 7;
    const Bytes png = Png(frame);
    EXPECT_EQ(DecodePng(png).frame.pixels, frame.pixels);
    // zlib's own reader checks the combined Adler-32 as well.
    const Bytes rows = fixtures::ZlibDecompress(IdatStream(png));
    ASSERT_EQ(rows.size(), 800u * 4097u);
    // Row 300 lies in the second band (rows 255 to 509). Filter 0 leaves bytes unchanged, so the
    // next byte is the pixel's red as it was.
    EXPECT_EQ(rows[4097 * 300], 0); // filter byte
    EXPECT_EQ(rows[4097 * 300 + 1], frame.Pixel(0, 300)[0]);
}

TEST(WritePng, SamePixelsGiveTheSameBytes) {
    const RgbaFrame frame = FewColorFrame(64, 40, 9);
    EXPECT_EQ(Png(frame), Png(frame));
}

TEST(WritePng, ReportsASinkThatFailsAndAnEmptyFrame) {
    const RgbaFrame frame = ManyColorFrame(64, 64);
    const size_t size = Png(frame).size();
    // Room 0 fails at once, 40 just after the 33 bytes of signature and IHDR, and size - 1 only at
    // the very end.
    for (size_t room : {size_t{0}, size_t{40}, size - 1}) {
        ShortSink sink(room);
        EXPECT_EQ(WritePng(frame, sink).status, ExportStatus::WriteFailed) << room;
    }
    // Exactly enough room must succeed, which shows that the failures above come from the missing
    // bytes alone.
    ShortSink enough(size);
    EXPECT_TRUE(WritePng(frame, enough).ok());
    MemorySink sink;
    EXPECT_EQ(WritePng(RgbaFrame{}, sink).status, ExportStatus::InvalidArgument);
}

} // namespace
