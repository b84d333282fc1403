/*
 * Checks which environment variables decide the temporary folder, and that the result ends in one
 * separator. A fixture holds a guard for each variable during a test, so the tests may change or
 * unset them freely. The cases differ by platform: TMPDIR with /tmp as the fallback, or TMP before
 * TEMP on Windows.
 */
#include "platform/temp_folder.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/environment.h"
#include "tests/fixtures/fixtures.h"

namespace {

// Puts back every variable the folder comes from, whatever a test does.
class TempFolderEnvironment : public testing::Test {
protected:
    void SetUp() override {
        // Each guard is given the value its variable already has, so setting up changes nothing;
        // the guards are kept for what they put back when destroyed.
        for (const std::string& name : TempFolderVariables())
            m_saved.push_back(
                std::make_unique<fixtures::ScopedEnv>(name, GetEnvironmentValue(name.c_str())));
    }
    void TearDown() override { m_saved.clear(); }

private:
    std::vector<std::unique_ptr<fixtures::ScopedEnv>> m_saved;
};

#ifndef _WIN32
TEST_F(TempFolderEnvironment, TakesTmpDirWithOneTrailingSeparator) {
    SetEnvironmentValue("TMPDIR", "/var/tmp/tyx");
    EXPECT_EQ(TempFolder(), "/var/tmp/tyx/");
    SetEnvironmentValue("TMPDIR", "/var/tmp/tyx/");
    EXPECT_EQ(TempFolder(), "/var/tmp/tyx/");
}

TEST_F(TempFolderEnvironment, FallsBackToTmpWhenUnsetOrEmpty) {
    SetEnvironmentValue("TMPDIR", std::nullopt);
    EXPECT_EQ(TempFolder(), "/tmp/");
    SetEnvironmentValue("TMPDIR", "");
    EXPECT_EQ(TempFolder(), "/tmp/");
}
#else
// GetTempPathW: TMP first, then TEMP, with one trailing backslash.
TEST_F(TempFolderEnvironment, TakesTmpBeforeTempWithOneTrailingBackslash) {
    SetEnvironmentValue("TMP", "C:\\tyx\\tmp");
    SetEnvironmentValue("TEMP", "C:\\tyx\\temp\\");
    EXPECT_EQ(TempFolder(), "C:\\tyx\\tmp\\");
    SetEnvironmentValue("TMP", std::nullopt);
    EXPECT_EQ(TempFolder(), "C:\\tyx\\temp\\");
}

TEST_F(TempFolderEnvironment, NonAsciiFolderComesBackInUtf8) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // of "cher" is one.
    const std::string folder = "C:\\B\xC3\xBC"
                               "cher\\\xE6\xAD\xA9";
    SetEnvironmentValue("TMP", folder);
    EXPECT_EQ(TempFolder(), folder + "\\");
}
#endif

} // namespace
