/*
 * Checks that the session digest is repeatable and 16 characters long even for a 4000-character
 * text, and that the session key follows each of three session variables while the user key stays
 * its prefix.
 */
#include "platform/current_user.h"

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "tests/fixtures/fixtures.h"

namespace {

TEST(SessionDigest, IsStableShortAndTellsTextsApart) {
    EXPECT_EQ(SessionDigest("DISPLAY=:77\n"), SessionDigest("DISPLAY=:77\n"));
    EXPECT_NE(SessionDigest("DISPLAY=:77\n"), SessionDigest("DISPLAY=:78\n"));
    EXPECT_EQ(SessionDigest(std::string(4000, 'x')).size(), 16u);
}

#ifndef _WIN32
// Each of the variables alone moves the key; the user's part stays in front.
TEST(CurrentSessionKey, FollowsTheDisplayAndTheLoginSession) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        fixtures::ScopedEnv saved(name, GetEnvironmentValue(name));
        SetEnvironmentValue(name, "one");
        const std::string one = CurrentSessionKey();
        SetEnvironmentValue(name, "two");
        EXPECT_NE(CurrentSessionKey(), one) << name;
        // A backward search from position 0 can match only at the very start.
        EXPECT_EQ(one.rfind(CurrentUserKey() + "-", 0), 0u) << one;
    }
}
#endif

} // namespace
