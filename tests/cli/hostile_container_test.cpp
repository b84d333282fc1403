// Crafted containers against every command: header counts no packer writes,
// more records than the views hold, a damaged view among good ones, data
// far past the records, bytes after the stream. Each must end in a clear
// refusal or a read of what is needed, never a crash, a flood of files, a
// silently shorter picture or temporary space past the cap.
#include <climits>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "container/format.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;

constexpr int kStripW = 16;
constexpr int kStripH = 8;

// One view's image and 4-bit mask members, as the packer stores them.
std::vector<Bytes> ViewRecords(int view) {
    std::vector<SpriteFile> files =
        OneViewSprite("v" + std::to_string(view), kStripW, kStripH,
                      std::vector<uint8_t>(kStripW * kStripH, static_cast<uint8_t>(view % 16)));
    return {files[0].bytes, files[1].bytes};
}

RawContainer OneMaskedView(int32_t cycles, int32_t views) {
    RawContainer raw;
    raw.flags = TYXF_MASK | TYXF_OUTDOORS;
    raw.cycles = cycles;
    raw.views = views;
    raw.records = ViewRecords(0);
    return raw;
}

RawContainer EightMaskedViews() {
    RawContainer raw;
    raw.flags = TYXF_MASK | TYXF_OUTDOORS;
    raw.cycles = 2;
    raw.views = 8;
    for (int v = 0; v < 8; ++v)
        for (Bytes& record : ViewRecords(v))
            raw.records.push_back(std::move(record));
    return raw;
}

class HostileContainerTest : public CliTest {
protected:
    void Write(const std::string& name, const RawContainer& raw) {
        fixtures::WriteFileBytes(Work(name), PackRaw(raw));
    }

    // hero.TYX packed from a one-view sprite with its mask.
    Bytes PackedHero() {
        const std::vector<uint8_t> codes(8 * 4, 15);
        WriteAll(OneViewSprite("hero", 8, 4, codes));
        EXPECT_EQ(Run({"pack", "hero.jpg"}).status, 0);
        return fixtures::ReadFileBytes(Work("hero.TYX"));
    }

    std::vector<std::string> ProblemCodes(const std::string& file) {
        const ToolRun run = Run({"check", file, "--json"});
        std::vector<std::string> codes;
        const Json doc = Json::parse(run.out, nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << run.out << run.err;
        if (!doc.is_discarded())
            for (const Json& p : doc["problems"])
                codes.push_back(p["code"]);
        return codes;
    }
};

// 80 MiB of zeros after the records: more than a load keeps in memory, and
// read as records they would be millions of empty ones.
TEST_F(HostileContainerTest, DataFarPastTheRecordsIsNeitherInflatedNorKept) {
    Bytes data = fixtures::ZlibDecompress(PackedHero());
    data.resize(data.size() + (80u << 20), 0);
    fixtures::WriteFileBytes(Work("bomb.tyx"), Deflate(data));

    const fixtures::ScopedEnv cap("TYX_MAX_INFLATED", "1048576");
    // Read as records, the zeros are more than the header holds: refused
    // after the first of them, not inflated to the end.
    const ToolRun info = Run({"info", "bomb.tyx", "--json"});
    EXPECT_EQ(info.status, 1);
    EXPECT_NE(info.err.find("more than the 2 member records"), std::string::npos) << info.err;
    EXPECT_EQ(ProblemCodes("bomb.tyx"), std::vector<std::string>{"data-after-records"});
    const ToolRun extract = Run({"extract", "bomb.tyx", "-d", "out"});
    EXPECT_EQ(extract.status, 1) << extract.err;
    EXPECT_FALSE(std::filesystem::exists(Work("out")));

    // A load inflates through a temporary file, which may not grow past the cap.
    const ToolRun render = Run({"render", "bomb.tyx", "-o", "bomb.bmp"});
    EXPECT_EQ(render.status, 1);
    EXPECT_NE(render.err.find("bomb.tyx: inflates to more than the temporary space allowed "
                              "(over 1048576 bytes; TYX_MAX_INFLATED sets the limit)"),
              std::string::npos)
        << render.err;
    EXPECT_FALSE(std::filesystem::exists(Work("bomb.bmp")));
}

// check copies each member to a temporary file to inspect it: those copies
// count against the cap too.
TEST_F(HostileContainerTest, CheckSpendsNoMoreTemporarySpaceThanAllowed) {
    PackedHero();
    const fixtures::ScopedEnv cap("TYX_MAX_INFLATED", "100");
    const ToolRun check = Run({"check", "hero.TYX"});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("hero.TYX: inflates to more than the temporary space allowed"),
              std::string::npos)
        << check.out;
}

// What follows the stream is ignored by every reader, and named by check.
TEST_F(HostileContainerTest, CheckNamesBytesAfterTheStreamThatReadersIgnore) {
    const Bytes hero = PackedHero();
    Bytes twoStreams = hero;
    twoStreams.insert(twoStreams.end(), hero.begin(), hero.end());
    Bytes garbage = hero;
    garbage.insert(garbage.end(), {'j', 'u', 'n', 'k'});
    fixtures::WriteFileBytes(Work("two.tyx"), twoStreams);
    fixtures::WriteFileBytes(Work("garbage.tyx"), garbage);

    EXPECT_TRUE(ProblemCodes("hero.TYX").empty());
    for (const char* file : {"two.tyx", "garbage.tyx"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ProblemCodes(file), std::vector<std::string>{"bytes-after-stream"});
        EXPECT_EQ(Run({"info", file}).status, 0);
        EXPECT_EQ(Run({"render", file, "-o", "out.bmp"}).status, 0);
    }
}

// A cycle count far beyond the strip's columns once sized a vector of
// frames by it (0x7fffffff frames: an uncaught bad_alloc) or spent
// gigabytes: the frame width is checked first.
TEST_F(HostileContainerTest, CycleCountsBeyondTheStripAreRefusedBeforeAnythingIsSized) {
    for (int32_t cycles : {INT32_MAX, 100000000, kStripW + 1}) {
        SCOPED_TRACE(cycles);
        Write("c.tyx", OneMaskedView(cycles, 1));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"export", "c.tyx", "--gif", "c.gif"},
              {"export", "c.tyx", "--webp", "c.webp", "--all-views"},
              {"export", "c.tyx", "--sheet", "c.png", "--json", "c.json"}}) {
            const ToolRun run = Run(args);
            EXPECT_EQ(run.status, 1) << args[2] << ": " << run.err;
            EXPECT_NE(run.err.find("c.tyx: cannot draw"), std::string::npos) << run.err;
        }
        EXPECT_EQ(WorkEntries(), std::vector<std::string>{"c.tyx"});
    }
}

// Counts at the ends of their range were once computed with as written
// (count - 1 overflowed under UBSan): every command gets past them.
TEST_F(HostileContainerTest, ExtremeHeaderCountsAreNoArithmeticHazard) {
    for (int32_t count : {INT32_MIN, -1, INT32_MAX}) {
        SCOPED_TRACE(count);
        Write("x.tyx", OneMaskedView(count, count));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"render", "x.tyx", "-o", "x.bmp"},
              {"render", "x.tyx", "-o", "x.bmp", "--view", "3", "--cycle", "5"},
              {"export", "x.tyx", "--sheet", "x.png"},
              {"export", "x.tyx", "--gif", "x.gif", "--all-views"},
              {"info", "x.tyx", "--json"},
              {"check", "x.tyx"}}) {
            const ToolRun run = Run(args);
            EXPECT_TRUE(run.status == 0 || run.status == 1) << args[0] << ": " << run.err;
            // UBSan (in the sanitized build) also ends with 1; its report tells.
            EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
        }
        std::filesystem::remove(Work("x.bmp"));
    }
    // A count above 8 still loads the eight views a container can hold.
    RawContainer eight = EightMaskedViews();
    eight.views = INT32_MAX;
    Write("x.tyx", eight);
    const ToolRun run = Run({"render", "x.tyx", "-o", "x.bmp", "--view", "7"});
    EXPECT_EQ(run.status, 0) << run.err;
}

// A header of one view followed by a million records made extract write a
// million files and info print 100 MB: records past what the views hold are
// refused, and check lists them as extra.
TEST_F(HostileContainerTest, RecordsBeyondTheViewsAreRefusedNotExtracted) {
    RawContainer raw = OneMaskedView(1, 1);
    for (int i = 0; i < 3; ++i)
        raw.records.push_back(Bytes{'x'});
    Write("many.tyx", raw);

    const ToolRun extract = Run({"extract", "many.tyx", "--dir", "out"});
    EXPECT_EQ(extract.status, 1);
    EXPECT_NE(extract.err.find("more than the 2 member records"), std::string::npos) << extract.err;
    EXPECT_FALSE(std::filesystem::exists(Work("out/many.JPG")));
    EXPECT_FALSE(std::filesystem::exists(Work("out/many_01.JPG")));

    const ToolRun info = Run({"info", "many.tyx", "--json"});
    EXPECT_EQ(info.status, 1);
    EXPECT_TRUE(info.out.empty()) << info.out;

    const ToolRun check = Run({"check", "many.tyx", "--json"});
    EXPECT_EQ(check.status, 1) << check.err;
    EXPECT_NE(check.out.find("records-after-end"), std::string::npos) << check.out;

    // Eight views hold sixteen: a packed eight-view container is untouched.
    Write("eight.tyx", EightMaskedViews());
    EXPECT_EQ(Run({"extract", "eight.tyx", "--dir", "out8"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(Work("out8/eight_07.BMP")));
}

// A view whose image does not decode once left the sheet three views short
// with exit 0: it fails the export, or with --skip-damaged is left out and
// named, in the frame data too.
TEST_F(HostileContainerTest, ADamagedViewFailsTheExportUnlessSkipped) {
    RawContainer raw = EightMaskedViews();
    Bytes& image3 = raw.records[2 * 3];
    image3.resize(image3.size() / 3);
    Write("cut.tyx", raw);

    const ToolRun failed = Run({"export", "cut.tyx", "--sheet", "s.png", "--json", "s.json"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("cut.tyx: view 3: image damaged"), std::string::npos) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(Work("s.png")));
    EXPECT_EQ(Run({"export", "cut.tyx", "--gif", "a.gif", "--all-views"}).status, 1);
    EXPECT_EQ(Run({"export", "cut.tyx", "--gif", "a.gif", "--view", "3", "--skip-damaged"}).status,
              1);
    // A view before the damaged one is drawn as ever.
    EXPECT_EQ(Run({"export", "cut.tyx", "--gif", "a.gif", "--view", "2"}).status, 0);

    const ToolRun skipped =
        Run({"export", "cut.tyx", "--sheet", "s.png", "--json", "s.json", "--skip-damaged"});
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_NE(skipped.err.find("view 3: image damaged, skipped"), std::string::npos) << skipped.err;
    const Bytes text = fixtures::ReadFileBytes(Work("s.json"));
    const Json data = Json::parse(text.begin(), text.end());
    EXPECT_EQ(data["meta"]["skipped"], Json::parse(R"([{"view": 3, "reason": "image damaged"}])"));
    std::vector<int> views;
    for (const Json& tag : data["meta"]["frameTags"]) {
        const std::string name = tag["name"].get<std::string>(); // "cut_v<k>"
        views.push_back(std::stoi(name.substr(name.rfind("_v") + 2)));
    }
    EXPECT_EQ(views, (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));
    bool view7Cycle1 = false;
    bool view3 = false;
    for (const auto& [key, frame] : data["frames"].items()) {
        view7Cycle1 = view7Cycle1 || (frame["view"] == 7 && frame["cycle"] == 1);
        view3 = view3 || frame["view"] == 3;
    }
    EXPECT_TRUE(view7Cycle1);
    EXPECT_FALSE(view3);
}

} // namespace
} // namespace cli_test
