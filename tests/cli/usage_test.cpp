// The command line itself: help on every level, usage errors exit 2.
#include <algorithm>

#include "cli_fixture.h"

namespace cli_test {
namespace {

class UsageTest : public CliTest {};

TEST_F(UsageTest, HelpOnEveryLevelNamesItsOptions) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--help"}, "render"},
        {{"pack", "--help"}, "--tile-mid-y"},
        {{"info", "-h"}, "--json"},
        {{"extract", "--help"}, "--dir"},
        {{"render", "--help"}, "--zoom"},
        {{"--help"}, "export"},
        {{"--help"}, "check"},
        {{"export", "--help"}, "--all-views"},
        {{"check", "--help"}, "--json"},
        {{"pack", "--help"}, "--depfile"},
    };
    for (const auto& [args, option] : cases) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args[0];
        EXPECT_NE(run.out.find(option), std::string::npos) << run.out;
    }
}

TEST_F(UsageTest, WrongCommandLinesExitTwoAndTouchNothing) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    ASSERT_EQ(Run({"pack", "hero.jpg", "-o", "hero.tyx"}).status, 0);
    const std::vector<std::string> before = WorkEntries();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"pack"},
        {"pack", "hero.jpg", "--views", "3"},
        {"pack", "hero.jpg", "--views", "0"},
        {"pack", "hero.jpg", "--scale", "huge"},
        {"pack", "hero.jpg", "--cycles", "many"},
        {"pack", "hero.jpg", "--cycles", "99999999999"},
        {"pack", "hero.jpg", "--x-offset", "1.5"},
        {"pack", "hero.jpg", "-j", "0"},
        {"pack", "--from", "absent.list"},
        {"pack", "hero.jpg", "hero_00.jpg"}, // both would write hero.TYX
        {"pack", "hero.jpg", "hero.jpg", "-o", "a/", "--depfile", "a.d"},
        {"check"},
        {"check", "hero.jpg", "--views", "2"},
        {"export", "hero.tyx"},
        {"export", "hero.tyx", "--gif", "a.gif", "--background", "pink"},
        {"export", "hero.tyx", "--gif", "a.gif", "--fps", "0"},
        {"export", "hero.tyx", "--gif", "a.gif", "--zoom", "0"},
        {"export", "hero.tyx", "--sheet", "a.png", "--layout", "round"},
        {"render", "hero.tyx", "-o", "o.bmp", "--zoom", "0"},
        {"info"},
        {"info", "hero.tyx", "--bogus"},
        {"extract", "hero.tyx"},
        {"render", "hero.tyx"},
        {"render", "hero.tyx", "-o", "out.gif"},
        {"render", "hero.tyx", "-o", "bmp"},
        {"render", "hero.tyx", "-o", "o.bmp", "--color", "8=#000000"},
        {"render", "hero.tyx", "-o", "o.bmp", "--color", "0=#12345"},
        {"render", "hero.tyx", "-o", "o.bmp", "--color", "0=#1234567"},
        {"render", "hero.tyx", "-o", "o.bmp", "--color", "0:#123456"},
        {"render", "hero.tyx", "-o", "o.bmp", "--size", "0x5"},
        {"render", "hero.tyx", "-o", "o.bmp", "--size", "20"},
        {"render", "hero.tyx", "-o", "o.bmp", "--size", "20x-3"},
        {"render", "hero.tyx", "-o", "o.bmp", "--size", "16385x10"},
        {"render", "hero.tyx", "-o", "o.bmp", "--view", "x"},
    };
    for (const auto& args : cases) {
        ToolRun run = Run(args);
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        EXPECT_EQ(run.status, 2) << line << run.err;
        EXPECT_FALSE(run.err.empty()) << line;
    }
    EXPECT_EQ(WorkEntries(), before);
}

// A setting from the environment that cannot be used is said once, with
// what is used in its place; the run goes on.
TEST_F(UsageTest, RejectedSettingsAreSaidOnceWithWhatIsUsed) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    ASSERT_EQ(Run({"pack", "hero.jpg"}).status, 0);
    const std::string threads = "tyxtool: TYX_THREADS=\"";
    for (const char* value : {"0", "-1", "99999", "abc"}) {
        SCOPED_TRACE(value);
        const fixtures::ScopedEnv env("TYX_THREADS", value);
        const ToolRun info = Run({"info", "hero.TYX"});
        EXPECT_EQ(info.status, 0);
        EXPECT_EQ(
            info.err.rfind(threads + value + "\" is not a thread count from 1 to 256; using ", 0),
            0u)
            << info.err;
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << info.err;
    }
    for (const char* value : {"3", "+3"}) {
        const fixtures::ScopedEnv env("TYX_THREADS", value);
        EXPECT_EQ(Run({"info", "hero.TYX"}).err, "");
    }
    const fixtures::ScopedEnv cap("TYX_MAX_INFLATED", "lots");
    EXPECT_EQ(Run({"info", "hero.TYX"}).err,
              "tyxtool: TYX_MAX_INFLATED=\"lots\" is not a number of bytes above 0; using "
              "4294967296 bytes\n");
}

} // namespace
} // namespace cli_test
