// The command line itself: help on every level, usage errors exit 2.
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "cli_fixture.h"

namespace cli_test {
namespace {

// Runs the tool with good and bad command lines and checks its exit status, its messages and the
// files it leaves. Status 0 is success, 2 a command line that is refused, and 1 a result that
// could not be written. Tests that need input first write a small sprite and pack it in the work
// folder. Where a refusal must change nothing, the folder's entries are listed after that
// preparation and compared again once all the cases have run.
class UsageTest : public CliTest {};

TEST_F(UsageTest, HelpOnEveryLevelNamesItsOptions) {
    // Each case pairs a command line with a word its help must contain. A command may come more
    // than once, to look for another word.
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
        // Help that was asked for belongs on standard output, so run.err is not searched.
        EXPECT_NE(run.out.find(option), std::string::npos) << run.out;
    }
}

TEST_F(UsageTest, WrongCommandLinesExitTwoAndTouchNothing) {
    // One mask code for each pixel: 8 x 4 makes 32.
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    ASSERT_EQ(Run({"pack", "hero.jpg", "-o", "hero.tyx"}).status, 0);
    // Listed after packing, so that hero.jpg and hero.tyx count as already there.
    const std::vector<std::string> before = WorkEntries();
    // Where a case names hero.jpg or hero.tyx the file exists, so a missing input is not what
    // earns the status 2. A new case must fail on its command line alone and not depend on the
    // cases before it.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"pack"},
        {"pack", "hero.jpg", "--views", "3"},
        {"pack", "hero.jpg", "--views", "0"},
        {"pack", "hero.jpg", "--scale", "huge"},
        {"pack", "hero.jpg", "--cycles", "many"},
        {"pack", "hero.jpg", "--cycles", "0"},
        {"pack", "hero.jpg", "--cycles", "-2"},
        {"pack", "hero.jpg", "--check", "--no-check"},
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
        {"export", "hero.tyx", "--json", "a.json"},
        {"export", "hero.tyx", "--gif", "a.png"},
        {"export", "hero.tyx", "--webp", "a.gif"},
        {"export", "hero.tyx", "--sheet", "a.gif"},
        {"export", "hero.tyx", "--sheet", ".png"},
        {"export", "hero.tyx", "--gif", "a.gif", "--view", "1", "--all-views"},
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
        // The whole command line goes into the failure text. args[0] would not do, since the first
        // case has no arguments at all.
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        EXPECT_EQ(run.status, 2) << line << run.err;
        EXPECT_FALSE(run.err.empty()) << line;
    }
    // Compared once after the loop, so a stray file shows that some case wrote, but not which one.
    EXPECT_EQ(WorkEntries(), before);
}

// The message is compared whole, line end included, so a command added to the tool or put in
// another order means changing this text as well.
TEST_F(UsageTest, UnknownCommandIsNamedWithTheCommands) {
    ToolRun run = Run({"bogus", "hero.jpg"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "unknown command 'bogus'; the commands are pack, check, info, extract, "
                       "render, export, import (tyxtool --help)\n");
}

TEST_F(UsageTest, OutputsOverAnInputOrEachOtherAreRefused) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    ASSERT_EQ(Run({"pack", "hero.jpg", "-o", "hero.tyx"}).status, 0);
    // Gives the container a second name ending in .png, so that render can be told to write a
    // picture over its own input.
    std::filesystem::copy_file(Work("hero.tyx"), Work("hero.png"));
    // Each command line comes with the full message expected, without its line end. Some outputs
    // are spelled unlike the file they would hit: "./hero.bmp" is the mask that pack reads, and
    // "x/../s.png" is s.png, so comparing the arguments as text would miss them.
    std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"pack", "hero.jpg", "-o", "hero.jpg"},
         "refusing to write the output hero.jpg over its input, member file hero.JPG (view 0 "
         "image)"},
        {{"pack", "hero.jpg", "-o", "./hero.bmp"},
         "refusing to write the output ./hero.bmp over its input, member file hero.BMP (view 0 "
         "mask)"},
        {{"render", "hero.png", "-o", "hero.png"},
         "refusing to write the picture hero.png over its input, the container hero.png"},
        {{"export", "hero.tyx", "--sheet", "s.png", "--json", "x/../s.png"},
         "--sheet s.png and --json x/../s.png would write one file"},
        {{"export", "hero.tyx", "--gif", "a.gif", "--depfile", "a.gif"},
         "--gif a.gif and --depfile a.gif would write one file"},
    };
#ifndef _WIN32 // one file under two names (Wine makes no links)
    // A hard link has a path of its own that leads to the same file, so no tidying of paths can
    // reveal the clash; the files themselves have to be compared.
    std::filesystem::create_hard_link(Work("hero.tyx"), Work("link.gif"));
    cases.push_back({{"export", "hero.tyx", "--gif", "link.gif"},
                     "refusing to write --gif link.gif over its input, the container hero.tyx"});
#endif
    // Taken after the copy and the link are made, since both belong to the state that must stay.
    const std::vector<std::string> before = WorkEntries();
    const Bytes container = fixtures::ReadFileBytes(Work("hero.tyx"));
    const Bytes image = fixtures::ReadFileBytes(Work("hero.jpg"));
    for (const auto& [args, message] : cases) {
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_EQ(run.err, message + "\n");
    }
    EXPECT_EQ(WorkEntries(), before);
    // The refused outputs are files that already exist, and overwriting one would not add an
    // entry, so the bytes of the container and the image are compared too.
    EXPECT_EQ(fixtures::ReadFileBytes(Work("hero.tyx")), container);
    EXPECT_EQ(fixtures::ReadFileBytes(Work("hero.jpg")), image);
}

#ifndef _WIN32
// Writing to /dev/full fails with ENOSPC, as on a full disk. A command that ignored this would
// report success although its output was lost.
TEST_F(UsageTest, ResultsThatCannotBeWrittenAreAFailure) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    ASSERT_EQ(Run({"pack", "hero.jpg", "-o", "hero.tyx"}).status, 0);
    // Reports, the extract command and help on both levels all write to standard output, so each
    // must notice the failure.
    const std::vector<std::vector<std::string>> cases = {{"info", "hero.tyx", "--json"},
                                                         {"check", "hero.tyx"},
                                                         {"extract", "hero.tyx", "-d", "x"},
                                                         {"--help"},
                                                         {"pack", "--help"}};
    // Holds the captured standard error, apart from the work folder the tool runs in.
    fixtures::TempDir capture;
    for (const auto& args : cases) {
        ToolRun run = RunTyxtoolWritingTo(args, Work(""), capture.path().string(), "/dev/full");
        EXPECT_EQ(run.status, 1) << args[0];
        // The message is compared whole, so the error may be said just once and with nothing
        // beside it.
        EXPECT_EQ(run.err, "cannot write to standard output: " + SystemErrorText(ENOSPC) + "\n")
            << args[0];
    }
}
#endif

// A setting from the environment that cannot be used is said once, with
// what is used in its place; the run goes on.
TEST_F(UsageTest, RejectedSettingsAreSaidOnceWithWhatIsUsed) {
    WriteAll(OneViewSprite("hero", 8, 4, std::vector<uint8_t>(32, 15)));
    // Without -o the container gets the name hero.TYX, which the info runs below rely on.
    ASSERT_EQ(Run({"pack", "hero.jpg"}).status, 0);
    const std::string threads = "tyxtool: TYX_THREADS=\"";
    // 0, -1 and 99999 lie outside 1 to 256 and abc is no number. "+3" and " 4" would pass a
    // lenient parser such as strtol, so they show that only plain digits are taken.
    for (const char* value : {"0", "-1", "99999", "abc", "+3", " 4"}) {
        SCOPED_TRACE(value);
        const fixtures::ScopedEnv env("TYX_THREADS", value);
        const ToolRun info = Run({"info", "hero.TYX"});
        EXPECT_EQ(info.status, 0);
        // rfind from position 0 can match only at the very start, so this asks whether the text
        // begins that way. The value used instead is left open here, unlike in the last check
        // below.
        EXPECT_EQ(
            info.err.rfind(threads + value + "\" is not a thread count from 1 to 256; using ", 0),
            0u)
            << info.err;
        // One line end means one line: the setting is not complained about again later in the run.
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << info.err;
    }
    // Stays set to the end of the test. A usable value is not mentioned at all, so the next run's
    // standard error holds the line about the other setting and nothing else.
    const fixtures::ScopedEnv three("TYX_THREADS", "3");
    EXPECT_EQ(Run({"info", "hero.TYX"}).err, "");
    const fixtures::ScopedEnv cap("TYX_MAX_INFLATED", "lots");
    // The fallback is a fixed number here, 4294967296 bytes or 4 GiB, so the whole line can be
    // compared.
    EXPECT_EQ(Run({"info", "hero.TYX"}).err,
              "tyxtool: TYX_MAX_INFLATED=\"lots\" is not a number of bytes above 0; using "
              "4294967296 bytes\n");
}

} // namespace
} // namespace cli_test
