// Containers that inflate far past their records, or carry bytes after their
// stream: the commands read what they need and stop, spend no temporary
// space they are not allowed, and check names what follows.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;

class HostileContainerTest : public CliTest {
protected:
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
    const ToolRun info = Run({"info", "bomb.tyx", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(Json::parse(info.out)["members"].size(), 2u);
    EXPECT_EQ(ProblemCodes("bomb.tyx"), std::vector<std::string>{"data-after-records"});
    const ToolRun extract = Run({"extract", "bomb.tyx", "-d", "out"});
    EXPECT_EQ(extract.status, 0) << extract.err;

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

} // namespace
} // namespace cli_test
