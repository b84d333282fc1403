// A damaged or boastful file of each kind is refused with the file and the
// reason, and no reader asks for more memory than its bytes can justify.
#include <gtest/gtest.h>
#include <zlib.h>

#include "art_fixtures.h"
#include "import/art_sources.h"
#include "import/layered_readers.h"
#include "import/picture_readers.h"
#include "import/read_budget.h"

namespace art_test {
namespace {

const Grid kSquare = {"####", "#..#", "#bs#", "####"};

bool MakeGif(const std::string& d) {
    return WriteWithImageMagick(d, RgbaOf(kSquare, 0), 4, 4, "a.png") &&
           WriteWithImageMagick(d, RgbaOf(kSquare, 3), 4, 4, "b.png") &&
           RunIn(d, "convert a.png b.png anim.gif");
}

bool MakeOra(const std::string& d) {
    if (!WriteWithImageMagick(d, RgbaOf(kSquare, 0), 4, 4, "art.png"))
        return false;
    const std::string xml =
        "<image w=\"4\" h=\"4\"><stack><layer name=\"art\" src=\"art.png\"/></stack></image>";
    fixtures::WriteFileBytes(d + "/stack.xml", Bytes(xml.begin(), xml.end()));
    return RunIn(
        d,
        "python3 -c \"import zipfile; z = zipfile.ZipFile('hero.ora', 'w', zipfile.ZIP_DEFLATED); "
        "z.writestr('mimetype', 'image/openraster', compress_type=zipfile.ZIP_STORED); "
        "z.write('stack.xml'); z.write('art.png'); z.close()\"");
}

AseFile SmallAseprite() {
    AseFile file;
    file.width = 4;
    file.height = 4;
    file.layers = {{"art"}};
    AseCel cel;
    cel.width = 4;
    cel.height = 4;
    cel.pixels = RgbaOf(kSquare, 0);
    file.frames = {{cel}};
    return file;
}

// The path's refusal through ReadArt.
ArtError Refusal(const std::string& path) {
    Art art;
    ArtError error;
    EXPECT_FALSE(ReadArt(path, ArtLayout(), &art, &error)) << path;
    EXPECT_EQ(error.file, path);
    return error;
}

void ExpectReason(const ArtError& error, const std::string& words) {
    EXPECT_NE(error.reason.find(words), std::string::npos) << error.Text();
}

TEST(DamagedArt, EachKindCutShortIsRefusedWithFileAndReason) {
    fixtures::TempDir dir;
    const std::string d = Utf8FromPath(dir.path());
    ASSERT_TRUE(WriteWithImageMagick(d, RgbaOf(kSquare, 0), 4, 4, "cut.png"));
    CutFile(d + "/cut.png", fixtures::ReadFileBytes(d + "/cut.png").size() - 20);
    ExpectReason(Refusal(d + "/cut.png"), "damaged PNG");

    ASSERT_TRUE(MakeGif(d));
    const size_t gifSize = fixtures::ReadFileBytes(d + "/anim.gif").size();
    fixtures::WriteFileBytes(d + "/head.gif", fixtures::ReadFileBytes(d + "/anim.gif"));
    CutFile(d + "/head.gif", 20);
    ExpectReason(Refusal(d + "/head.gif"), "header or colour table is damaged or cut");
    CutFile(d + "/anim.gif", gifSize - 40); // inside the first frame's data
    ExpectReason(Refusal(d + "/anim.gif"), "cut");

    ASSERT_TRUE(WriteWithImageMagick(d, RgbaOf(kSquare, 0), 4, 4, "still.webp",
                                     "-define webp:lossless=true"));
    CutFile(d + "/still.webp", fixtures::ReadFileBytes(d + "/still.webp").size() / 2);
    ExpectReason(Refusal(d + "/still.webp"), "WebP");

    ASSERT_TRUE(MakeOra(d));
    CutFile(d + "/hero.ora", fixtures::ReadFileBytes(d + "/hero.ora").size() - 30);
    ExpectReason(Refusal(d + "/hero.ora"), "not an OpenRaster file (zip:");

    Bytes ase = WriteAseprite(SmallAseprite());
    // The cel chunk's length (after the 128 + 16 header bytes and the layer
    // chunk) made to run past the end.
    const size_t layerChunk = fixtures::GetU32(ase, 144);
    const size_t celChunk = 144 + layerChunk;
    ase[celChunk] = 0xFF;
    ase[celChunk + 1] = 0xFF;
    fixtures::WriteFileBytes(d + "/long.aseprite", ase);
    ExpectReason(Refusal(d + "/long.aseprite"), "a chunk of frame 0 has a length beyond the end");
}

TEST(DamagedArt, AnOpenRasterLayerThatIsMissingOrDamagedIsNamed) {
    fixtures::TempDir dir;
    const std::string d = Utf8FromPath(dir.path());
    ASSERT_TRUE(WriteWithImageMagick(d, RgbaOf(kSquare, 0), 4, 4, "art.png"));
    CutFile(d + "/art.png", 40);
    const std::string xml = "<image w=\"4\" h=\"4\"><stack><layer src=\"art.png\"/><layer "
                            "src=\"gone.png\"/></stack></image>";
    fixtures::WriteFileBytes(d + "/stack.xml", Bytes(xml.begin(), xml.end()));
    ASSERT_TRUE(RunIn(d, "python3 -c \"import zipfile; z = zipfile.ZipFile('x.ora', 'w'); "
                         "z.write('stack.xml'); z.write('art.png'); z.close()\""));
    ExpectReason(Refusal(d + "/x.ora"), "layer art.png: damaged PNG");
}

TEST(ReadBudget, IsSixtyFourMebibytesOrTwoThousandFortyEightBytesAByte) {
    EXPECT_EQ(ReadBudget(0), uint64_t{64} << 20);
    EXPECT_EQ(ReadBudget(32768), uint64_t{64} << 20);
    EXPECT_EQ(ReadBudget(32769), uint64_t{32769} * 2048);
    EXPECT_TRUE(FitsBudget(4096, 4096, 4, 1, 0));
    EXPECT_FALSE(FitsBudget(4096, 4097, 4, 1, 0));
    EXPECT_FALSE(FitsBudget(UINT64_MAX, 2, 1, 1, UINT64_MAX)); // overflow is no fit
}

// Header sizes far beyond what the bytes hold, for each reader.
TEST(ReadBudget, HoldsForEveryReader) {
    fixtures::TempDir dir;
    const std::string d = Utf8FromPath(dir.path());
    ArtError error;

    ASSERT_TRUE(WriteWithImageMagick(d, RgbaOf(kSquare, 0), 4, 4, "a.png"));
    Bytes png = fixtures::ReadFileBytes(d + "/a.png");
    // IHDR's width and height (bytes 16..23) to 30000 x 30000, CRC refreshed.
    for (int at : {16, 20}) {
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x75;
        png[at + 3] = 0x30;
    }
    const Bytes ihdr(png.begin() + 12, png.begin() + 29);
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, ihdr.data(), static_cast<uInt>(ihdr.size())));
    png[29] = static_cast<uint8_t>(crc >> 24);
    png[30] = static_cast<uint8_t>(crc >> 16);
    png[31] = static_cast<uint8_t>(crc >> 8);
    png[32] = static_cast<uint8_t>(crc);
    Picture picture;
    EXPECT_FALSE(ReadPng(png, "big.png", &picture, &error));
    ExpectReason(error, "larger than its bytes can hold");

    ASSERT_TRUE(MakeGif(d));
    Bytes gif = fixtures::ReadFileBytes(d + "/anim.gif");
    gif[6] = gif[7] = gif[8] = gif[9] = 0xFF; // screen 65535 x 65535
    std::vector<Picture> frames;
    EXPECT_FALSE(ReadGif(gif, "big.gif", &frames, &error));
    ExpectReason(error, "larger than its bytes can hold");

    AseFile file = SmallAseprite();
    file.width = 65535;
    file.height = 65535;
    AsepriteArt ase;
    EXPECT_FALSE(ReadAseprite(WriteAseprite(file), "big.aseprite", &ase, &error));
    ExpectReason(error, "more frames than its bytes can hold");

    // A zip whose stack.xml asks for a huge picture.
    const std::string xml = "<image w=\"60000\" h=\"60000\"><stack/></image>";
    fixtures::WriteFileBytes(d + "/stack.xml", Bytes(xml.begin(), xml.end()));
    ASSERT_TRUE(RunIn(d, "python3 -c \"import zipfile; z = zipfile.ZipFile('big.ora', 'w'); "
                         "z.write('stack.xml'); z.close()\""));
    Picture flat;
    EXPECT_FALSE(ReadOra(fixtures::ReadFileBytes(d + "/big.ora"), "big.ora", &flat, &error));
    ExpectReason(error, "image size its bytes cannot hold");
}

// A GIF with a `width` x `height` screen and one 1 x 1 frame for each entry of
// `disposals` (each given by a graphic control block).
Bytes GifOfDotFrames(uint16_t width, uint16_t height, const std::vector<uint8_t>& disposals) {
    auto u16 = [](Bytes& b, uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    u16(gif, width);
    u16(gif, height);
    gif.insert(gif.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}); // two global colours
    for (uint8_t disposal : disposals) {
        gif.insert(gif.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(disposal << 2), 0, 0, 0, 0});
        gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        gif.insert(gif.end(), {2, 2, 0x44, 0x01, 0}); // clear, colour 0, end
    }
    gif.push_back(0x3B);
    return gif;
}

// A few bytes must not make the reader hold more than the budget at once:
// every canvas it keeps counts, not only the frames it gives.
TEST(ReadBudget, GifCountsEveryCanvasItHolds) {
    constexpr uint8_t kKeep = 1;
    constexpr uint8_t kRestorePrevious = 3;
    struct Case {
        const char* what;
        uint16_t width;
        uint16_t height;
        std::vector<uint8_t> disposals;
        bool read;
    };
    // Canvases of 16 MiB, 32 MiB and just under 64 MiB.
    const Case cases[] = {
        {"one frame on a 65535 x 255 screen", 65535, 255, {kKeep}, false},
        {"one frame on a 4096 x 2048 screen", 4096, 2048, {kKeep}, false},
        {"two frames on a 4096 x 1024 screen", 4096, 1024, {kKeep, kKeep}, true},
        {"three frames on a 4096 x 1024 screen", 4096, 1024, {kKeep, kKeep, kKeep}, false},
        {"two frames, the second restoring the previous one",
         4096,
         1024,
         {kKeep, kRestorePrevious},
         false},
    };
    for (const Case& c : cases) {
        std::vector<Picture> frames;
        ArtError error;
        const bool read =
            ReadGif(GifOfDotFrames(c.width, c.height, c.disposals), "big.gif", &frames, &error);
        EXPECT_EQ(read, c.read) << c.what << ": " << error.Text();
        if (read)
            EXPECT_EQ(frames.size(), c.disposals.size()) << c.what;
        else
            ExpectReason(error, "than its bytes can hold");
    }
}

void AppendPngChunk(Bytes& png, const char* type, const Bytes& data) {
    auto u32 = [&png](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(v >> shift));
    };
    u32(static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    u32(static_cast<uint32_t>(
        crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// One-bit grey, `width` x `height`, without its picture data: a reader that
// allocates before it finds the data cut shows it by its reason.
Bytes PngHeaderOnly(uint32_t width, uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.push_back(static_cast<uint8_t>(v >> shift));
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});
    AppendPngChunk(png, "IHDR", ihdr);
    AppendPngChunk(png, "IDAT", {0x78, 0x9C}); // a stream that stops after its header
    AppendPngChunk(png, "IEND", {});
    return png;
}

// Pixels within the budget are not enough: what the reader holds with them
// (a PNG's table of row pointers, an OpenRaster file's layers beside the
// flattened picture) counts too.
TEST(ReadBudget, CountsWhatReadersHoldBesideThePixels) {
    fixtures::TempDir dir;
    const std::string d = Utf8FromPath(dir.path());
    ArtError error;

    // 64,000,000 bytes of pixels and 8,000,000 of row pointers.
    Picture tall;
    EXPECT_FALSE(ReadPng(PngHeaderOnly(16, 1000000), "tall.png", &tall, &error));
    ExpectReason(error, "larger than its bytes can hold");

    // A 45 MB flattened picture beside a 36 MB layer.
    ASSERT_TRUE(RunIn(d, "convert -size 3000x3000 xc:red art.png"));
    const std::string xml =
        "<image w=\"3000\" h=\"3000\"><stack><layer name=\"art\" src=\"art.png\"/></stack>"
        "</image>";
    fixtures::WriteFileBytes(d + "/stack.xml", Bytes(xml.begin(), xml.end()));
    ASSERT_TRUE(RunIn(d, "python3 -c \"import zipfile; z = zipfile.ZipFile('big.ora', 'w'); "
                         "z.write('stack.xml'); z.write('art.png'); z.close()\""));
    Picture flat;
    EXPECT_FALSE(ReadOra(fixtures::ReadFileBytes(d + "/big.ora"), "big.ora", &flat, &error));
    ExpectReason(error, "larger than its bytes can hold");
}

} // namespace
} // namespace art_test
