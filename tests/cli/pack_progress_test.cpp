// The batch log: per-sprite lines in input order whatever order the sprites
// finish in, and failures named the moment they happen.
#include <sstream>

#include <gtest/gtest.h>

#include "cli/pack_progress.h"

namespace {

// Finishes four sprites in the order 2, 1, 0, 3 and looks at both streams between the steps.
TEST(PackProgress, LinesWaitForEverySpriteBeforeThemWhileFailuresAreNamedAtOnce) {
    std::ostringstream out, err;
    PackProgress progress(ProgressMode::Lines, 4, out, err);
    progress.Finished(2, true, "c.TYX", "c.jpg");
    progress.Finished(1, false, "b.TYX", "b.jpg");
    // Sprite 0 has not reported, so the line of sprite 2 is held back, while the failure of sprite
    // 1 is already out.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "failed: b.jpg\n");
    progress.Finished(0, true, "a.TYX", "a.jpg");
    // Sprite 0 releases the held line as well. The failed sprite gets no line here but no longer
    // blocks those after it.
    EXPECT_EQ(out.str(), "a.TYX\nc.TYX\n");
    progress.Finished(3, true, "d.TYX", "d.jpg");
    progress.Close();
    EXPECT_EQ(out.str(), "a.TYX\nc.TYX\nd.TYX\n");
    EXPECT_EQ(err.str(), "failed: b.jpg\n");
}

TEST(PackProgress, SpritesNeverStartedHoldNoLineBack) {
    std::ostringstream out, err;
    PackProgress progress(ProgressMode::Lines, 4, out, err);
    progress.Finished(1, true, "b.TYX", "b.jpg");
    // Skipping counts as reporting: it prints nothing, yet frees the line of sprite 1.
    progress.Skipped(0);
    EXPECT_EQ(out.str(), "b.TYX\n");
    progress.Finished(3, true, "d.TYX", "d.jpg"); // 2 never reports
    // Close writes the line of sprite 3, which was still waiting for sprite 2.
    progress.Close();
    EXPECT_EQ(out.str(), "b.TYX\nd.TYX\n");
}

TEST(PackProgress, EveryModeNamesABatchFailureButALoneSpriteLeavesItToItsMessage) {
    for (ProgressMode mode : {ProgressMode::Lines, ProgressMode::Bar, ProgressMode::Quiet}) {
        std::ostringstream out, err;
        PackProgress batch(mode, 2, out, err);
        batch.Finished(1, false, "b.TYX", "b.jpg");
        EXPECT_EQ(err.str(), "failed: b.jpg\n") << static_cast<int>(mode);
    }
    std::ostringstream out, err;
    // With a total of 1 the short failure line is left out.
    PackProgress alone(ProgressMode::Lines, 1, out, err);
    alone.Finished(0, false, "a.TYX", "a.jpg");
    alone.Close();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), "");
}

} // namespace
