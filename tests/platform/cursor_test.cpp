/*
 * Checks that a cursor hook gets the shapes set while it is installed, and none before or after.
 */
#include "platform/cursor.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<CursorShape> g_shown;

void Record(CursorShape shape) {
    g_shown.push_back(shape);
}

TEST(CursorHook, InstalledHookSeesEveryShapeAndCanBeRemoved) {
    g_shown.clear();
    SetPlatformCursor(CursorShape::Wait); // no hook: nothing happens
    CursorHook previous = SetCursorHook(Record);
    SetPlatformCursor(CursorShape::Wait);
    SetPlatformCursor(CursorShape::Arrow);
    // Setting a hook returns the one it replaces, which must be Record here.
    EXPECT_EQ(SetCursorHook(previous), Record);
    SetPlatformCursor(CursorShape::Wait);
    EXPECT_EQ(g_shown, (std::vector<CursorShape>{CursorShape::Wait, CursorShape::Arrow}));
}

} // namespace
