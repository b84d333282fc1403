// No input of N bytes makes a reader allocate more than max(64 MiB,
// 2048 x N) bytes of blocks, whatever picture size it declares: measured by
// the memory-block layer's usage counter over every loader.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "image/bmp.h"
#include "image/jpeg.h"
#include "tests/fixtures/bmp_builder.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/jpeg_encoder.h"
#include "tests/image/jpeg_surgery.h"

namespace {

using fixtures::Bytes;

uint64_t AllowedBytes(size_t inputBytes) {
    return std::max<uint64_t>(uint64_t{64} << 20, uint64_t{2048} * inputBytes);
}

Bytes Encode(int components, const std::function<void(jpeg_compress_struct&)>& configure) {
    static const fixtures::RgbImage picture = fixtures::PatternImage(16, 16, 2);
    static Bytes grey(16);
    fixtures::JpegEncoding encoding;
    encoding.width = 16;
    encoding.height = 16;
    encoding.components = components;
    encoding.inputSpace = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    encoding.configure = configure;
    encoding.row = [components](int y) -> const uint8_t* {
        const uint8_t* rgb = &picture.rgb[static_cast<size_t>(y) * 16 * 3];
        if (components == 3)
            return rgb;
        for (int x = 0; x < 16; ++x)
            grey[x] = rgb[3 * x];
        return grey.data();
    };
    return fixtures::CompressJpeg(encoding);
}

Bytes GreyBaseline() {
    return Encode(1, nullptr);
}

Bytes ColourBaseline() {
    return Encode(3, nullptr);
}

Bytes ColourProgressive() {
    return Encode(3, [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); });
}

Bytes ColourArithmetic() {
    return Encode(3, [](jpeg_compress_struct& c) { c.arith_code = TRUE; });
}

// A progressive file whose first scan is the DC of a half-resolution colour
// component: its bits bound only a quarter of the picture.
Bytes ChromaFirst() {
    static const jpeg_scan_info scans[] = {
        {1, {1}, 0, 0, 0, 0},  {1, {2}, 0, 0, 0, 0},  {1, {0}, 0, 0, 0, 0},
        {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0},
    };
    return Encode(3, [](jpeg_compress_struct& c) {
        c.scan_info = scans;
        c.num_scans = 6;
    });
}

// A comment segment of `size` bytes after the start of the image: bytes that
// hold no picture.
Bytes Padded(Bytes jpeg, uint16_t size) {
    Bytes comment = {0xFF, 0xFE, static_cast<uint8_t>((size + 2) >> 8),
                     static_cast<uint8_t>(size + 2)};
    comment.resize(comment.size() + size, 'x');
    jpeg.insert(jpeg.begin() + 2, comment.begin(), comment.end());
    return jpeg;
}

struct Appetite {
    uint64_t largestRequest = 0;
    uint64_t peakBytes = 0;
    bool gaveBlock = false;
};

class BoundedAllocations : public testing::Test {
protected:
    void SetUp() override { m_blocksBefore = MemLiveBlockCount(); }
    void TearDown() override { EXPECT_EQ(MemLiveBlockCount(), m_blocksBefore) << "leaked blocks"; }

    // Runs `load` on the input's path and reports what it asked for.
    template <typename Load> Appetite measure(const Bytes& input, Load load) {
        std::string path = m_dir.file("input");
        fixtures::WriteFileBytes(path, input);
        MemResetUsage();
        uint64_t liveBefore = MemGetUsage().liveBytes;
        MemHandle block = load(path);
        MemUsage usage = MemGetUsage();
        FreeDib(block);
        return {usage.largestRequest, usage.peakLiveBytes - liveBefore, block != nullptr};
    }

    // Every JPEG loader on the input; true when any gave a block.
    bool expectJpegBounded(const Bytes& jpeg, const std::string& what) {
        auto memory = [&jpeg](const std::string&) {
            return LoadJpeg565(jpeg.data(), static_cast<int32_t>(jpeg.size()));
        };
        auto file565 = [](const std::string& path) { return LoadJpegFile565(path.c_str()); };
        auto file24 = [](const std::string& path) { return LoadJpegFile24(path.c_str()); };
        bool any = false;
        for (Appetite a : {measure(jpeg, memory), measure(jpeg, file565), measure(jpeg, file24)}) {
            EXPECT_LE(a.largestRequest, AllowedBytes(jpeg.size())) << what;
            EXPECT_LE(a.peakBytes, AllowedBytes(jpeg.size())) << what;
            any = any || a.gaveBlock;
        }
        return any;
    }

private:
    fixtures::TempDir m_dir;
    size_t m_blocksBefore = 0;
};

TEST_F(BoundedAllocations, HuffmanFilesAtAnyDeclaredSize) {
    const uint16_t sizes[] = {1, 7, 100, 1000, 4096, 30000, 65500};
    for (Bytes (*make)() : {GreyBaseline, ColourBaseline, ColourProgressive, ChromaFirst}) {
        Bytes jpeg = make();
        for (uint16_t width : sizes)
            for (uint16_t height : sizes)
                expectJpegBounded(surgery::WithFrameSize(jpeg, width, height),
                                  std::to_string(width) + " x " + std::to_string(height));
    }
}

TEST_F(BoundedAllocations, PicturesTheirBytesCannotHoldAreRefused) {
    struct Case {
        const char* what;
        Bytes jpeg;
        bool decoded; // some loader still gives a (partly black) block
    };
    const Case cases[] = {
        {"grey, 30000 x 30000", surgery::WithFrameSize(GreyBaseline(), 30000, 30000), false},
        {"colour, 4000 x 3000", surgery::WithFrameSize(ColourBaseline(), 4000, 3000), false},
        {"progressive, 30000 x 30000", surgery::WithFrameSize(ColourProgressive(), 30000, 30000),
         false},
        // The half-resolution first scan would allow 8192 x 4096 in these
        // bytes; the ceiling for what it does not bound refuses it.
        {"chroma first scan, padded",
         surgery::WithFrameSize(Padded(ChromaFirst(), 20000), 8192, 4096), false},
        {"arithmetic, 30000 x 30000", surgery::WithFrameSize(ColourArithmetic(), 30000, 30000),
         false},
        // At the arithmetic ceiling: a block, black past the few real rows.
        {"arithmetic, 4096 x 4096", surgery::WithFrameSize(ColourArithmetic(), 4096, 4096), true},
        {"grey, 1000 x 20", surgery::WithFrameSize(GreyBaseline(), 1000, 20), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expectJpegBounded(c.jpeg, c.what), c.decoded) << c.what;
}

TEST_F(BoundedAllocations, MasksMakeBlocksOfTheirRowsOnly) {
    struct Case {
        const char* what;
        fixtures::BmpLayout layout;
        bool gaveBlock;
    };
    auto mask = [](int32_t width, int32_t height, uint16_t bits, uint32_t sizeImage) {
        fixtures::BmpLayout l;
        l.width = width;
        l.height = height;
        l.bitCount = bits;
        l.colorEntries = bits == 24 ? 0 : 16;
        l.sizeImage = sizeImage;
        return l;
    };
    const Case cases[] = {
        {"image size 0xFFFFFF00", mask(4, 2, 4, 0xFFFFFF00), true},
        {"8192 x 8192, no rows in the file", mask(8192, 8192, 4, 0), true},      // 32 MiB
        {"16384 x 16384, no rows in the file", mask(16384, 16384, 4, 0), false}, // 128 MiB
        // The rows alone reach the bound; with the header the block passes it.
        {"16384 x 8192, no rows in the file", mask(16384, 8192, 4, 0), false}, // 64 MiB
        {"24 bits, 20000 x 20000", mask(20000, 20000, 24, 0), false},
        // Blocks of 8 and 8200 bytes under the bound: the first leaves the
        // reader no room for what it holds beside the block.
        {"block 8 bytes under the bound", mask(33554376, 4, 4, 0), false},
        {"block 8200 bytes under the bound", mask(33550280, 4, 4, 0), true},
    };
    for (const Case& c : cases) {
        Bytes bmp = fixtures::MakeBmp(c.layout);
        Appetite a =
            measure(bmp, [](const std::string& path) { return LoadBmpFile(path.c_str(), false); });
        EXPECT_LE(a.largestRequest, AllowedBytes(bmp.size())) << c.what;
        EXPECT_LE(a.peakBytes, AllowedBytes(bmp.size())) << c.what;
        EXPECT_EQ(a.gaveBlock, c.gaveBlock) << c.what;
    }
}

} // namespace
