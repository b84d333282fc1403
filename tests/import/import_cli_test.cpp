// tyxtool's faces of the art readers: import, pack of art, export --frames
// and the round trip of the bundled sample.
#include <gtest/gtest.h>

#include <regex>

#include "art_fixtures.h"
#include "import/decoded_strip.h"
#include "tests/cli/tool_runner.h"

namespace art_test {
namespace {

class ImportCli : public ::testing::Test {
protected:
    std::string Work(const std::string& name) const { return m_work.file(name); }
    ToolRun Run(const std::vector<std::string>& args) const {
        return RunTyxtool(args, Utf8FromPath(m_work.path()), Utf8FromPath(m_capture.path()));
    }
    std::string Folder() const { return Utf8FromPath(m_work.path()); }
    // A noisy 2-cycle strip (JPEG cannot keep it exactly) with every kind of pixel.
    void WriteNoisyStrip(const std::string& name) const {
        Grid grid;
        for (int y = 0; y < 16; ++y) {
            std::string row;
            for (int x = 0; x < 32; ++x)
                row += (x % 16 < 2) ? '.' : (y == 15) ? 's' : (y == 0) ? 'b' : '#';
            grid.push_back(row);
        }
        Bytes rgba = RgbaOf(grid, 0);
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + 3] == 255)
                rgba[i] = static_cast<uint8_t>((i * 37) % 251); // noise in red
        ASSERT_TRUE(WriteWithImageMagick(Folder(), rgba, 32, 16, name));
    }

private:
    fixtures::TempDir m_work;
    fixtures::TempDir m_capture;
};

TEST_F(ImportCli, PackedArtIsAnOrdinaryContainer) {
    const fixtures::ScopedTmpDir tmp; // the members made on the way must not stay
    WriteNoisyStrip("walk.png");
    ToolRun pack =
        Run({"pack", "walk.png", "--cycles", "2", "-o", "walk.tyx", "--depfile", "walk.d"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    std::smatch figure;
    ASSERT_TRUE(std::regex_search(
        pack.out, figure, std::regex(R"(walk view 0: JPEG error largest [0-9]+, mean [0-9.]+)")))
        << pack.out;
    // check reports the same figures before packing.
    ToolRun check = Run({"check", "walk.png", "--cycles", "2"});
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find(figure.str()), std::string::npos) << check.out;
    const Bytes depfile = fixtures::ReadFileBytes(Work("walk.d"));
    EXPECT_NE(std::string(depfile.begin(), depfile.end()).find("walk.png"), std::string::npos);

    ASSERT_EQ(Run({"extract", "walk.tyx", "-d", "members"}).status, 0);
    ToolRun again = Run({"pack", "members/walk.JPG", "--cycles", "2", "-o", "again.tyx"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(fixtures::ReadFileBytes(Work("walk.tyx")),
              fixtures::ReadFileBytes(Work("again.tyx")));
    EXPECT_TRUE(tmp.entries().empty());

    // import writes the same members, and quiet hides the figures.
    ToolRun import = Run({"import", "walk.png", "--cycles", "2", "-o", "imported", "--quiet"});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.out, "");
    for (const char* member : {"walk.JPG", "walk.BMP"})
        EXPECT_EQ(fixtures::ReadFileBytes(Work(std::string("imported/") + member)),
                  fixtures::ReadFileBytes(Work(std::string("members/") + member)));
}

TEST_F(ImportCli, MaxErrorRefusesAndWritesNothing) {
    WriteNoisyStrip("walk.png");
    ToolRun pack = Run({"pack", "walk.png", "--cycles", "2", "-o", "walk.tyx", "--max-error", "0",
                        "--quality", "20"});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("walk view 0: JPEG error"), std::string::npos) << pack.err;
    EXPECT_NE(pack.err.find("is over --max-error 0"), std::string::npos) << pack.err;
    EXPECT_FALSE(std::filesystem::exists(Work("walk.tyx")));
}

TEST_F(ImportCli, DamagedArtIsRefusedWithFileAndReason) {
    WriteNoisyStrip("walk.png");
    CutFile(Work("walk.png"), 100);
    ToolRun pack = Run({"pack", "walk.png", "-o", "walk.tyx"});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("walk.png: damaged PNG"), std::string::npos) << pack.err;
    ToolRun import = Run({"import", "walk.png", "-o", "out"});
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(import.err.find("walk.png: damaged PNG"), std::string::npos) << import.err;
}

// Without a mask no mask member is made; a given mask file is packed as it
// is and its codes, not the alpha, decide what the strip keeps and what the
// error is measured over; a mask that does not fit the art is refused.
TEST_F(ImportCli, NoMaskAndAMaskFileAreHonouredWithArt) {
    WriteNoisyStrip("walk.png"); // two 16x16 frames
    std::vector<uint8_t> frameCodes(16 * 16, 0);
    for (size_t i = 0; i < frameCodes.size(); ++i)
        frameCodes[i] = (i % 16 >= 4 && i % 16 < 12) ? 15 : 0; // columns the alpha hides too
    fixtures::WriteFileBytes(Work("frame.bmp"), fixtures::MakeBmp4(16, 16, frameCodes));
    std::vector<uint8_t> stripCodes(32 * 16, 15);
    fixtures::WriteFileBytes(Work("strip.bmp"), fixtures::MakeBmp4(32, 16, stripCodes));
    fixtures::WriteFileBytes(Work("small.bmp"), fixtures::MakeBmp4(16, 8, frameCodes));

    struct Case {
        std::vector<std::string> options;
        const char* givenMask; // the mask member, when one is given
    };
    const Case cases[] = {
        {{"--no-mask"}, nullptr},
        {{"--mask-file", "frame.bmp"}, "frame.bmp"},
        {{"--mask-file", "strip.bmp"}, "strip.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.back());
        std::vector<std::string> args = {"pack", "walk.png", "--cycles",  "2",
                                         "-o",   "walk.tyx", "--depfile", "walk.d"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun pack = Run(args);
        ASSERT_EQ(pack.status, 0) << pack.err;
        EXPECT_NE(pack.out.find("walk view 0: JPEG error"), std::string::npos) << pack.out;
        std::filesystem::remove_all(Work("members"));
        ASSERT_EQ(Run({"extract", "walk.tyx", "-d", "members"}).status, 0);
        EXPECT_EQ(std::filesystem::exists(Work("members/walk.BMP")), c.givenMask != nullptr);
        if (c.givenMask) {
            EXPECT_EQ(fixtures::ReadFileBytes(Work("members/walk.BMP")),
                      fixtures::ReadFileBytes(Work(c.givenMask)));
            const Bytes depfile = fixtures::ReadFileBytes(Work("walk.d"));
            EXPECT_NE(std::string(depfile.begin(), depfile.end()).find(c.givenMask),
                      std::string::npos);
        }
        // The members are ordinary ones: packed again with the same options,
        // the same bytes.
        std::vector<std::string> again = {"pack", "members/walk.JPG", "--cycles", "2",
                                          "-o",   "again.tyx"};
        if (c.givenMask)
            again.insert(again.end(), {"--mask-file", c.givenMask});
        else
            again.push_back("--no-mask");
        ASSERT_EQ(Run(again).status, 0);
        EXPECT_EQ(fixtures::ReadFileBytes(Work("walk.tyx")),
                  fixtures::ReadFileBytes(Work("again.tyx")));
    }

    // The mask decides: shown where the art's alpha is 0, the strip holds the
    // art's colour there instead of the bleed, and check measures it too.
    const ToolRun byAlpha = Run({"check", "walk.png", "--cycles", "2"});
    const ToolRun byMask = Run({"check", "walk.png", "--cycles", "2", "--mask-file", "strip.bmp"});
    ASSERT_EQ(byAlpha.status, 0) << byAlpha.err;
    ASSERT_EQ(byMask.status, 0) << byMask.err;
    EXPECT_NE(byAlpha.out, byMask.out);

    const ToolRun small =
        Run({"pack", "walk.png", "--cycles", "2", "-o", "small.tyx", "--mask-file", "small.bmp"});
    EXPECT_EQ(small.status, 1);
    EXPECT_NE(
        small.err.find("small.bmp: the mask is 16x8; the art's strip is 32x16 (frames 16x16)"),
        std::string::npos)
        << small.err;
    EXPECT_FALSE(std::filesystem::exists(Work("small.tyx")));
    const ToolRun missing = Run(
        {"pack", "walk.png", "--cycles", "2", "-o", "missing.tyx", "--mask-file", "nothere.bmp"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nothere.bmp: No such file or directory"), std::string::npos)
        << missing.err;
}

// Every view's image as the viewer decodes it, and its mask codes.
struct Members {
    std::vector<Strip565> images;
    std::vector<Bytes> masks;
};

Members ExtractedMembers(const std::string& folder, const std::string& name) {
    Members m;
    for (int v = 0; v < 8; ++v) {
        const std::string stem = folder + "/" + name + "_0" + std::to_string(v);
        const Bytes jpeg = fixtures::ReadFileBytes(stem + ".JPG");
        Strip565 strip;
        EXPECT_TRUE(DecodeStrip565(jpeg, &strip));
        m.images.push_back(strip);
        m.masks.push_back(fixtures::ReadFileBytes(stem + ".BMP"));
    }
    return m;
}

int Widened(uint16_t pixel, int channel) {
    const int r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
    const int wide[3] = {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
    return wide[channel];
}

TEST_F(ImportCli, TheSampleExportedAsFramesPacksBackWithTheSameMasks) {
    ToolRun frames = Run({"export", TYX_SAMPLE_SPRITE, "--frames", "frames"});
    ASSERT_EQ(frames.status, 0) << frames.err;
    ASSERT_TRUE(std::filesystem::exists(Work("frames/sample_07_003.ora"))) << frames.out;
    ToolRun pack = Run({"pack", "frames/sample_00_000.ora", "--views", "8", "-o", "back.tyx"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    ASSERT_EQ(Run({"extract", TYX_SAMPLE_SPRITE, "-d", "original"}).status, 0);
    ASSERT_EQ(Run({"extract", "back.tyx", "-d", "back"}).status, 0);
    const Members original = ExtractedMembers(Work("original"), "sample");
    const Members back = ExtractedMembers(Work("back"), "back");
    const std::regex figure(R"(sample view ([0-9]): JPEG error largest ([0-9]+))");
    std::vector<int> reported(8, -1);
    for (std::sregex_iterator it(pack.out.begin(), pack.out.end(), figure), end; it != end; ++it)
        reported[std::stoi((*it)[1])] = std::stoi((*it)[2]);
    for (int v = 0; v < 8; ++v) {
        SCOPED_TRACE("view " + std::to_string(v));
        EXPECT_EQ(back.masks[v], original.masks[v]);
        ASSERT_GE(reported[v], 0) << pack.out;
        // Where the mask shows the image, the image came back within the
        // reported error (a black blend pixel may be lifted by 4 in green).
        int largest = 0;
        const Strip565& a = original.images[v];
        const Strip565& b = back.images[v];
        ASSERT_EQ(a.width, b.width);
        const Bytes& bmp = original.masks[v];
        const int stride = ((a.width * 4 + 31) / 32) * 4;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const uint8_t byte = bmp[118 + (a.height - 1 - y) * stride + x / 2];
                const int code = x % 2 ? byte & 15 : byte >> 4;
                const bool tint = code >= 7 && code <= 14;
                if (code != 15 && code != 2 && !tint)
                    continue;
                for (int c = tint ? 1 : 0; c <= (tint ? 1 : 2); ++c)
                    largest = std::max(largest,
                                       std::abs(Widened(a.At(x, y), c) - Widened(b.At(x, y), c)));
            }
        EXPECT_LE(largest, reported[v] + 4);
        EXPECT_GT(largest, 0); // the JPEG did something, and it was measured
    }
}

} // namespace
} // namespace art_test
