// pack as one build step for many sprites: a depfile per sprite (from a
// folder or the entry), one for the whole batch, sprites whose depfile shows
// them current kept as they are, and the JSON report.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace cli_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Fixture for packing several sprites in one run. SetUp leaves three small sprites, a, b and c, in
// the work folder along with empty out and deps folders. The tests then write a list, run pack and
// look at the files left behind. Names given to the helpers are relative to the work folder, as
// they are on the tool's command line.
class BatchBuildTest : public CliTest {
protected:
    void SetUp() override {
        // 32 bytes are one value for each pixel of an 8 by 4 view.
        for (const char* name : {"a", "b", "c"})
            WriteAll(OneViewSprite(name, 8, 4, std::vector<uint8_t>(32, 15)));
        fs::create_directories(Work("out"));
        fs::create_directories(Work("deps"));
    }

    void WriteText(const std::string& name, const std::string& text) const {
        fixtures::WriteFileBytes(Work(name), Bytes(text.begin(), text.end()));
    }
    std::string ReadText(const std::string& name) const {
        const Bytes bytes = fixtures::ReadFileBytes(Work(name));
        return std::string(bytes.begin(), bytes.end());
    }
    // What a pack of the one sprite alone writes as its depfile.
    std::string SingleDepfile(const std::string& image, const std::string& output) {
        // This is a real pack: it writes the output again and replaces single.d. A test that
        // compares output times has to do so before calling this.
        const ToolRun one = Run({"pack", image, "-o", output, "--depfile", "single.d"});
        EXPECT_EQ(one.status, 0) << one.err;
        return ReadText("single.d");
    }
    fs::file_time_type Time(const std::string& name) const {
        return fs::last_write_time(Work(name));
    }
    // Every file of the work folder dated an hour back, so a touch stands out.
    void AgeEverything() const {
        // One moment is taken for all files, so untouched outputs keep equal times and a single
        // aged time can stand for all three.
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const auto& entry : fs::recursive_directory_iterator(Work("")))
            if (entry.is_regular_file())
                fs::last_write_time(entry.path(), past);
    }
    void Touch(const std::string& name) const {
        fs::last_write_time(Work(name), fs::file_time_type::clock::now());
    }
};

TEST_F(BatchBuildTest, EachSpriteGetsTheDepfileASinglePackWouldWrite) {
    // Only b names its own depfile, so a and c show what --depfile-dir does for entries without
    // one.
    WriteText("sprites.json", R"([{"image": "a.jpg", "output": "out/"},
                                  {"image": "b.jpg", "output": "out/", "depfile": "b-own.d"},
                                  {"image": "c.jpg", "output": "out/"}])");
    const ToolRun batch =
        Run({"pack", "--from", "sprites.json", "--depfile-dir", "deps", "--depfile", "all.d"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    const std::string a = ReadText("deps/a.TYX.d");
    const std::string b = ReadText("b-own.d");
    const std::string c = ReadText("deps/c.TYX.d");
    EXPECT_FALSE(fs::exists(Work("deps/b.TYX.d"))); // the entry's own depfile wins
    // The batch was given the folder out/ and the single pack the full name, yet the text must
    // match, target included. It also means that a sprite's depfile does not mention sprites.json.
    EXPECT_EQ(a, SingleDepfile("a.jpg", "out/a.TYX"));
    EXPECT_EQ(b, SingleDepfile("b.jpg", "out/b.TYX"));
    EXPECT_EQ(c, SingleDepfile("c.jpg", "out/c.TYX"));

    // The batch's depfile: every output on every member read, in order.
    const auto inputsOf = [](const std::string& depfile) {
        // Takes what lies between the first colon and the final newline. For "o: x\n" the size is
        // 5 and the colon is at 1, so 2 characters from position 2 give " x". The leading space
        // stays, which lets the pieces be joined without a separator.
        return depfile.substr(depfile.find(':') + 1, depfile.size() - depfile.find(':') - 2);
    };
    EXPECT_EQ(ReadText("all.d"),
              "out/a.TYX out/b.TYX out/c.TYX:" + inputsOf(a) + inputsOf(b) + inputsOf(c) + "\n");

    // A plain list takes --depfile on a line the same way; what one line
    // sets is not carried to the next.
    WriteText("sprites.list", "a.jpg -o out/ --depfile a-line.d --cycles 2 --scale area\n"
                              "b.jpg -o out/\n");
    ASSERT_EQ(Run({"pack", "--from", "sprites.list"}).status, 0);
    EXPECT_EQ(ReadText("a-line.d"), a);
    const ToolRun info = Run({"info", "--json", "out/b.TYX"});
    const Json header = Json::parse(info.out);
    // The line for a asked for 2 cycles, so a 1 here shows that b fell back to the default.
    EXPECT_EQ(header["cycles"], 1) << info.out;
    EXPECT_EQ(ReadText("b-own.d"), b); // not written again: b has no depfile on its line
}

TEST_F(BatchBuildTest, OnlyTheSpriteWhoseMemberChangedIsPackedAgain) {
    WriteText("sprites.list", "a.jpg\nb.jpg\nc.jpg\n");
    const std::vector<std::string> pack = {
        "pack",          "--from", "sprites.list", "-o",          "out/",
        "--depfile-dir", "deps",   "--report",     "report.json", "--skip-unchanged"};
    ASSERT_EQ(Run(pack).status, 0);
    const Bytes before = fixtures::ReadFileBytes(Work("out/b.TYX"));
    AgeEverything();
    // Read back from the file rather than computed, so the comparison uses the time as the file
    // system stored it.
    const auto aged = Time("out/a.TYX");

    ToolRun again = Run(pack);
    ASSERT_EQ(again.status, 0) << again.err;
    // A run with nothing to pack prints nothing on standard output.
    EXPECT_EQ(again.out, "");
    for (const char* output : {"out/a.TYX", "out/b.TYX", "out/c.TYX"})
        EXPECT_EQ(Time(output), aged) << output << " was written again";

    Touch("b.bmp"); // the mask: the build knows it only from the depfile
    again = Run(pack);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Time("out/a.TYX"), aged);
    EXPECT_EQ(Time("out/c.TYX"), aged);
    // Not strictly later, because the touch and the write may fall on the same clock tick.
    EXPECT_GE(Time("out/b.TYX"), Time("b.bmp"));
    // The touch changed only the mask's time, so packing again must give identical bytes.
    EXPECT_EQ(fixtures::ReadFileBytes(Work("out/b.TYX")), before);
    EXPECT_EQ(ReadText("deps/b.TYX.d"), SingleDepfile("b.jpg", "out/b.TYX"));
    const Json report = Json::parse(ReadText("report.json"));
    EXPECT_EQ(report["packed"], 1);
    EXPECT_EQ(report["unchanged"], 2);
    // Records follow the order of the list: 0 is a, 1 is b.
    EXPECT_EQ(report["sprites"][1]["status"], "packed");
    EXPECT_EQ(report["sprites"][0]["status"], "unchanged");

    // A missing depfile, a missing output or a newer list: packed again.
    AgeEverything();
    // By now b has been packed twice more, so its time is taken afresh after the ageing.
    const auto old = Time("out/b.TYX");
    fs::remove(Work("deps/a.TYX.d"));
    fs::remove(Work("out/c.TYX"));
    ASSERT_EQ(Run(pack).status, 0);
    EXPECT_GT(Time("out/a.TYX"), old);
    EXPECT_TRUE(fs::exists(Work("out/c.TYX")));
    EXPECT_EQ(Time("out/b.TYX"), old);
    // Neither b's members nor its depfile changed, so only the newer list can cause b to be packed
    // again.
    Touch("sprites.list");
    ASSERT_EQ(Run(pack).status, 0);
    EXPECT_GE(Time("out/b.TYX"), Time("sprites.list"));
}

TEST_F(BatchBuildTest, ReportHasARecordPerSpriteAndTheReasonOfAFailure) {
    WriteText("sprites.list", "a.jpg\nmissing.jpg\nc.jpg\n");
    const ToolRun batch = Run({"pack", "--from", "sprites.list", "-o", "out/", "--depfile-dir",
                               "deps", "--report", "report.json"});
    // One failed sprite makes the whole run return 1, but c, which comes after it, is still
    // packed. Status 2 is kept for usage errors.
    EXPECT_EQ(batch.status, 1);
    const Json report = Json::parse(ReadText("report.json"));
    ASSERT_EQ(report["sprites"].size(), 3u);
    EXPECT_EQ(report["packed"], 2);
    EXPECT_EQ(report["failed"], 1);
    const Json& failed = report["sprites"][1];
    EXPECT_EQ(failed["input"], "missing.jpg");
    // The output name is reported even though no file was packed.
    EXPECT_EQ(failed["output"], "out/missing.TYX");
    EXPECT_EQ(failed["status"], "failed");
    EXPECT_NE(failed["reason"].get<std::string>().find("missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(Work("deps/missing.TYX.d")));
    // Absent keys are tested with contains, since operator[] on a const Json requires the key to
    // exist.
    EXPECT_FALSE(failed.contains("depfile"));
    const Json& packed = report["sprites"][2];
    EXPECT_EQ(packed["input"], "c.jpg");
    EXPECT_EQ(packed["status"], "packed");
    EXPECT_EQ(packed["depfile"], "deps/c.TYX.d");
    // The picture and its mask.
    EXPECT_EQ(packed["members"].size(), 2u);
    EXPECT_FALSE(packed.contains("reason"));
}

TEST_F(BatchBuildTest, ReportGivesTheJpegErrorOfASpritePackedFromArt) {
    fs::copy_file(TYX_ART_SAMPLE, Work("hero.png"));
    WriteText("sprites.list", "hero.png\na.jpg\n");
    const ToolRun batch =
        Run({"pack", "--from", "sprites.list", "-o", "out/", "--report", "report.json"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    const Json report = Json::parse(ReadText("report.json"));
    const Json& art = report["sprites"][0];
    // Must stop here on a mismatch, as the lines below index the first element.
    ASSERT_EQ(art["jpeg_error"].size(), 1u) << art;
    EXPECT_EQ(art["jpeg_error"][0]["view"], 0);
    // The same figures pack prints.
    const std::string figures =
        "view 0: JPEG error largest " + std::to_string(art["jpeg_error"][0]["largest"].get<int>());
    EXPECT_NE(batch.out.find(figures), std::string::npos) << batch.out;
    EXPECT_GE(art["jpeg_error"][0]["mean"].get<double>(), 0.0);
    EXPECT_EQ(art["members"], Json::array({"hero.png"}));
    // a comes with a ready JPEG, so there is no error to report.
    EXPECT_FALSE(report["sprites"][1].contains("jpeg_error"));
}

TEST_F(BatchBuildTest, DepfileOptionsThatCannotWorkAreUsageErrors) {
    // The folder exists, so the clash of names is all that is wrong in the first case.
    fs::create_directories(Work("other"));
    struct Case {
        std::vector<std::string> args;
        const char* why;
        const char* says;
    };
    // In the first case out/a.TYX and other/a.TYX would both get deps/a.TYX.d. In the second, a's
    // depfile is out/c.TYX, the very file that c is packed to.
    const std::vector<Case> cases = {
        {{"pack", "a.jpg", "-o", "out/", "--depfile-dir", "deps", "--from", "clash.list"},
         "one output name in two folders",
         "would be both"},
        {{"pack", "--from", "own.list"},
         "an entry's depfile is another sprite's output",
         "would be both"},
        {{"pack", "a.jpg", "-o", "out/", "--skip-unchanged"},
         "no depfile to tell by",
         "--skip-unchanged"},
        {{"pack", "a.jpg", "-o", "out/", "--depfile-target", "stamp"},
         "no --depfile",
         "--depfile-target"},
    };
    WriteText("clash.list", "a.jpg -o other/\n");
    WriteText("own.list", "a.jpg -o out/ --depfile out/c.TYX\nc.jpg -o out/\n");
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.why;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.why << ": " << run.err;
        // The error has to come before any packing. The cases share one work folder, so an output
        // left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(Work("out/a.TYX"))) << c.why;
    }
}

} // namespace
} // namespace cli_test
