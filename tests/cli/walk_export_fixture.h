// The export tests' sprite: eight views of two 8 x 6 cycles, packed as
// walk.tyx in the work folder, and render's picture of any frame of it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "decoders.h"

namespace cli_test {

inline constexpr int kFrameW = 8, kFrameH = 6, kCycles = 2;

class WalkExportTest : public CliTest {
protected:
    void SetUp() override {
        WriteAll(EightViewSprite("walk", kFrameW * kCycles, kFrameH));
        ASSERT_EQ(
            Run({"pack", "walk_00.JPG", "--views", "8", "--cycles", "2", "-o", "walk.tyx"}).status,
            0);
    }

    Bytes Read(const std::string& name) const { return fixtures::ReadFileBytes(Work(name)); }

    // render's PNG of one frame, as RGBA.
    RgbaFrame Rendered(int view, int cycle, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {
            "render", "walk.tyx",           "-o",      "r.png",
            "--view", std::to_string(view), "--cycle", std::to_string(cycle)};
        args.insert(args.end(), extra.begin(), extra.end());
        ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        RgbaFrame frame = DecodePng(Read("r.png")).frame;
        std::filesystem::remove(Work("r.png"));
        return frame;
    }
};

} // namespace cli_test
