// check: source art and containers, one fault at a time, each named alone.
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "tests/fixtures/bmp_builder.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;

// Feeds the check command source art and containers with known faults and compares the problem
// codes, the exit status and some of the printed reports. The source tests start from a clean
// sprite and change one thing, so a second code in the answer means that check blamed something
// else as well. Container tests build the header and records by hand, which allows combinations
// that do not match each other. Most comparisons go through the JSON report; the wording for
// people is tested separately with full strings.
constexpr int kWidth = 20, kHeight = 12;

std::vector<uint8_t> Codes(int w, int h, uint8_t code) {
    return std::vector<uint8_t>(static_cast<size_t>(w) * h, code);
}

Bytes Jpeg(int w, int h) {
    return fixtures::EncodeJpeg(fixtures::PatternImage(w, h));
}

// Eight views NAME_00 .. NAME_07 of w x h, masks of code 15 (EightViewSprite's
// masks use every code, the four without a rule too).
std::vector<SpriteFile> PlainEightViews(const std::string& name, int w, int h) {
    std::vector<SpriteFile> files;
    for (int k = 0; k < 8; ++k) {
        const std::string stem = name + "_0" + std::to_string(k);
        files.push_back({stem + ".JPG", Jpeg(w, h)});
        files.push_back({stem + ".BMP", fixtures::MakeBmp4(w, h, Codes(w, h, 15))});
    }
    return files;
}

// Work has to be public here: the spoilers are lambdas inside a test class derived from this one,
// and they reach it through a plain CheckTest reference, which protected access does not allow.
class CheckTest : public CliTest {
public:
    using CliTest::Work; // for the cases' spoilers

protected:
    // hero.jpg 20 x 12 of 2 cycles with its mask hero.bmp, every pixel 15.
    void WriteClean() {
        WriteAll(OneViewSprite("hero", kWidth, kHeight, Codes(kWidth, kHeight, 15)));
    }

    // The codes of the problems check finds, as its JSON names them.
    std::vector<std::string> ProblemCodes(const std::vector<std::string>& args, int* status) {
        std::vector<std::string> full = {"check"};
        full.insert(full.end(), args.begin(), args.end());
        full.push_back("--json");
        ToolRun run = Run(full);
        *status = run.status;
        std::vector<std::string> codes;
        // With false as the last argument a parse error gives a discarded value instead of an
        // exception. An ASSERT cannot be used in a function that returns a value, hence the EXPECT
        // followed by an early return. The status is already set by then.
        const Json doc = Json::parse(run.out, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << run.out << run.err;
        if (doc.is_discarded())
            return codes;
        EXPECT_EQ(doc["clean"], doc["problems"].empty());
        for (const Json& p : doc["problems"])
            codes.push_back(p["code"]);
        return codes;
    }
};

TEST_F(CheckTest, EachBrokenSourceSetNamesItsFaultAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<std::string> extra; // options after the image
        std::function<void(CheckTest&)> spoil;
        std::vector<std::string> codes;
    };
    // Returns a spoiler that writes later, when its case runs. It holds its own copy of the bytes,
    // so it does not depend on the arrays built below.
    const auto write = [](const char* name, Bytes bytes) {
        return [name, bytes](CheckTest& t) { fixtures::WriteFileBytes(t.Work(name), bytes); };
    };
    Bytes damaged = Jpeg(kWidth, kHeight);
    damaged.resize(damaged.size() / 2);
    Bytes compressed = fixtures::MakeBmp4(kWidth, kHeight, Codes(kWidth, kHeight, 15));
    // Only the compression field in the header changes; the rows stay as they were, so the header
    // alone must trigger the report.
    compressed[30] = 2; // BI_RLE4
    Bytes topDown = fixtures::MakeBmp4(kWidth, kHeight, Codes(kWidth, kHeight, 15));
    const uint32_t negative = static_cast<uint32_t>(-kHeight);
    // Stores the height as -12 in little-endian order, which marks a BMP as top-down: 0xFFFFFFF4
    // becomes F4 FF FF FF at offsets 22 to 25.
    for (int i = 0; i < 4; ++i)
        topDown[22 + i] = static_cast<uint8_t>(negative >> (8 * i));
    fixtures::BmpLayout eightBit;
    eightBit.width = kWidth;
    eightBit.height = kHeight;
    eightBit.bitCount = 8;
    eightBit.colorEntries = 256;
    eightBit.rows = Bytes(static_cast<size_t>(kWidth) * kHeight, 15);
    fixtures::BmpLayout eightBitNarrow = eightBit;
    eightBitNarrow.width = 12;
    eightBitNarrow.rows = Bytes(static_cast<size_t>(12) * kHeight, 15);
    std::vector<uint8_t> stray = Codes(kWidth, kHeight, 15);
    // Two pixels with different codes, at column 5 of row 0 and column 17 of row 3 (77 = 3 x 20 +
    // 17). Check still reports them as one problem.
    stray[5] = 3;
    stray[77] = 6;

    // The strip is 20 wide, so with two cycles a frame is 10: a mask of 10 or 20 fits, one of 14
    // does not, and without --cycles the mask of 10 is wrong too. Three cycles leave 20 - 3 x 6 =
    // 2 columns over. With 21 cycles a frame would have no column at all, and only that is
    // reported, not the remainder as well.
    const std::vector<Case> cases = {
        {"clean", {"--cycles", "2"}, [](CheckTest&) {}, {}},
        {"no image",
         {"--cycles", "2"},
         [](CheckTest& t) { std::filesystem::remove(t.Work("hero.jpg")); },
         {"member-missing"}},
        {"no mask",
         {"--cycles", "2"},
         [](CheckTest& t) { std::filesystem::remove(t.Work("hero.bmp")); },
         {"member-missing"}},
        {"image not a JPEG",
         {},
         write("hero.jpg", fixtures::MakeBmp4(4, 4, Codes(4, 4, 0))),
         {"image-not-jpeg"}},
        {"image cut short", {}, write("hero.jpg", damaged), {"image-damaged"}},
        {"mask not a BMP", {}, write("hero.bmp", Jpeg(kWidth, kHeight)), {"mask-not-bmp"}},
        {"mask of 8 bits", {}, write("hero.bmp", fixtures::MakeBmp(eightBit)), {"mask-not-4-bit"}},
        {"mask of 8 bits, narrower than its strip",
         {},
         write("hero.bmp", fixtures::MakeBmp(eightBitNarrow)),
         {"mask-not-4-bit", "mask-size"}},
        {"mask compressed", {}, write("hero.bmp", compressed), {"mask-compressed"}},
        {"mask top-down", {}, write("hero.bmp", topDown), {"mask-top-down"}},
        {"mask smaller than its strip",
         {},
         write("hero.bmp", fixtures::MakeBmp4(10, kHeight, Codes(10, kHeight, 15))),
         {"mask-size"}},
        {"mask one frame wide, shared by both cycles",
         {"--cycles", "2"},
         write("hero.bmp", fixtures::MakeBmp4(10, kHeight, Codes(10, kHeight, 15))),
         {}},
        {"mask neither one frame nor the strip wide",
         {"--cycles", "2"},
         write("hero.bmp", fixtures::MakeBmp4(14, kHeight, Codes(14, kHeight, 15))),
         {"mask-size"}},
        {"codes without a rule",
         {},
         write("hero.bmp", fixtures::MakeBmp4(kWidth, kHeight, stray)),
         {"mask-undefined-codes"}},
        {"cycles that do not divide the strip",
         {"--cycles", "3"},
         [](CheckTest&) {},
         {"cycles-do-not-divide"}},
        {"more cycles than columns",
         {"--cycles", "21"},
         [](CheckTest&) {},
         {"cycles-exceed-width"}},
    };
    for (const Case& c : cases) {
        // Writes both files anew for every case, since the spoiler before may have replaced or
        // removed either of them.
        WriteClean();
        c.spoil(*this);
        std::vector<std::string> args = {"hero.jpg"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        int status = -1;
        EXPECT_EQ(ProblemCodes(args, &status), c.codes) << c.what;
        EXPECT_EQ(status, c.codes.empty() ? 0 : 1) << c.what;
    }
}

TEST_F(CheckTest, HumanReportNamesTheFileTheFaultAndTheLostColumns) {
    WriteClean();
    ToolRun clean = Run({"check", "hero.jpg", "--cycles", "2"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "hero.jpg: no problems\n  view 0: 20x12, mask codes 15 x240\n");

    ToolRun lost = Run({"check", "hero.jpg", "--cycles", "3"});
    EXPECT_EQ(lost.status, 1);
    // A frame is 20 / 3 = 6 columns wide, so three cycles use 18. The two left over hold 2 x 12 =
    // 24 pixels of code 15, all drawn. The code count still covers the whole strip, 240 pixels.
    EXPECT_EQ(lost.out, "hero.jpg: 1 problem\n"
                        "  the strip width 20 is not a multiple of 3 cycles: the last 2 columns "
                        "are lost (masks draw 24 pixels there) [cycles-do-not-divide]\n"
                        "  view 0: 20x12, mask codes 15 x240\n");
}

TEST_F(CheckTest, EightViewsOfDifferentSizesNameTheOddView) {
    WriteAll(PlainEightViews("walk", 8, 6));
    // Picture and mask of view 3 change together; a new picture alone would add a mask-size
    // problem to the one expected.
    WriteAll({{"walk_03.JPG", Jpeg(10, 6)},
              {"walk_03.BMP", fixtures::MakeBmp4(10, 6, Codes(10, 6, 15))}});
    ToolRun run = Run({"check", "walk_00.JPG", "--views", "8", "--json"});
    EXPECT_EQ(run.status, 1);
    const Json doc = Json::parse(run.out);
    ASSERT_EQ(doc["problems"].size(), 1u) << run.out;
    EXPECT_EQ(doc["problems"][0]["code"], "view-sizes-differ");
    EXPECT_EQ(doc["problems"][0]["view"], 3);
    EXPECT_EQ(doc["views"].size(), 8u);
    EXPECT_EQ(doc["views"][3]["mask"]["codes"], Json({{"15", 60}}));
}

TEST_F(CheckTest, ContainersAreCheckedRecordByRecord) {
    const Bytes jpeg = Jpeg(8, 4);
    const Bytes mask = fixtures::MakeBmp4(8, 4, Codes(8, 4, 15));
    Bytes cutJpeg = jpeg;
    cutJpeg.resize(cutJpeg.size() / 2);
    struct Case {
        const char* what;
        RawContainer raw;
        std::vector<std::string> codes;
    };
    constexpr uint32_t kOutdoors = 0x40000;
    // The fields are flags, cycles, views and records. Bit 0 of the flags announces a mask record
    // after the picture: with it set, a lone picture gives records-missing, and with it clear a
    // second record is one too many.
    const std::vector<Case> cases = {
        {"clean", {kOutdoors | 1, 1, 1, {jpeg, mask}}, {}},
        {"no views", {kOutdoors, 1, 0, {jpeg}}, {"header-views"}},
        {"no cycles", {kOutdoors, 0, 1, {jpeg}}, {"header-cycles"}},
        {"two scales", {0x30000, 1, 1, {jpeg}}, {"header-scale"}},
        {"unknown flag", {kOutdoors | 0x100, 1, 1, {jpeg}}, {"header-flags"}},
        {"mask record missing", {kOutdoors | 1, 1, 1, {jpeg}}, {"records-missing"}},
        {"a record too many", {kOutdoors, 1, 1, {jpeg, jpeg}}, {"records-after-end"}},
        {"image damaged", {kOutdoors, 1, 1, {cutJpeg}}, {"image-damaged"}},
        {"mask of another size",
         {kOutdoors | 1, 1, 1, {jpeg, fixtures::MakeBmp4(4, 4, Codes(4, 4, 15))}},
         {"mask-size"}},
    };
    for (const Case& c : cases) {
        fixtures::WriteFileBytes(Work("c.tyx"), PackRaw(c.raw));
        int status = -1;
        EXPECT_EQ(ProblemCodes({"c.tyx"}, &status), c.codes) << c.what;
        EXPECT_EQ(status, c.codes.empty() ? 0 : 1) << c.what;
    }

    // A record cut off: the reader's own words, naming the file.
    RawContainer cut{kOutdoors, 1, 1, {jpeg}};
    Bytes data = RawHeader(cut);
    // Announces ten bytes and adds three. The data is deflated after that, so the zlib stream
    // itself is complete and the fault shows up only when the record is read.
    fixtures::PutU32(data, 10);
    data.insert(data.end(), {1, 2, 3});
    fixtures::WriteFileBytes(Work("cut.tyx"), Deflate(data));
    ToolRun run = Run({"check", "cut.tyx"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "cut.tyx: 1 problem\n"
                       "  cut.tyx: member record 0 is cut off: it announces 10 bytes, 3 follow "
                       "[container-unreadable]\n");

    // What pack makes checks clean.
    WriteAll(PlainEightViews("walk", 8, 6));
    ASSERT_EQ(Run({"pack", "walk_00.JPG", "--views", "8", "-o", "walk.tyx"}).status, 0);
    ToolRun packed = Run({"check", "walk.tyx"});
    EXPECT_EQ(packed.status, 0) << packed.out;
}

} // namespace
} // namespace cli_test
