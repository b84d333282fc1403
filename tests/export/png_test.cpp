#include <gtest/gtest.h>

#include "decoders.h"
#include "export/png_writer.h"
#include "export_fixtures.h"

namespace {

// Takes `room` bytes, then refuses.
class ShortSink : public ByteSink {
public:
    explicit ShortSink(size_t room) : m_room(room) {}
    bool Write(const void*, size_t size) override {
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

TEST(WritePng, SamePixelsGiveTheSameBytes) {
    const RgbaFrame frame = FewColorFrame(64, 40, 9);
    EXPECT_EQ(Png(frame), Png(frame));
}

TEST(WritePng, ReportsASinkThatFailsAndAnEmptyFrame) {
    const RgbaFrame frame = ManyColorFrame(64, 64);
    const size_t size = Png(frame).size();
    for (size_t room : {size_t{0}, size_t{40}, size - 1}) {
        ShortSink sink(room);
        EXPECT_EQ(WritePng(frame, sink).status, ExportStatus::WriteFailed) << room;
    }
    ShortSink enough(size);
    EXPECT_TRUE(WritePng(frame, enough).ok());
    MemorySink sink;
    EXPECT_EQ(WritePng(RgbaFrame{}, sink).status, ExportStatus::InvalidArgument);
}

} // namespace
