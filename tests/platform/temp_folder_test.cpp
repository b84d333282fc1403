#include "platform/temp_folder.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// Restores TMPDIR whatever a test does with it.
class TmpDirEnvironment : public testing::Test {
protected:
    void SetUp() override {
        const char* value = std::getenv("TMPDIR");
        m_had = value != nullptr;
        m_value = value ? value : "";
    }
    void TearDown() override {
        if (m_had)
            setenv("TMPDIR", m_value.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    bool m_had = false;
    std::string m_value;
};

TEST_F(TmpDirEnvironment, TakesTmpDirWithOneTrailingSeparator) {
    setenv("TMPDIR", "/var/tmp/tyx", 1);
    EXPECT_EQ(TempFolder(), "/var/tmp/tyx/");
    setenv("TMPDIR", "/var/tmp/tyx/", 1);
    EXPECT_EQ(TempFolder(), "/var/tmp/tyx/");
}

TEST_F(TmpDirEnvironment, FallsBackToTmpWhenUnsetOrEmpty) {
    unsetenv("TMPDIR");
    EXPECT_EQ(TempFolder(), "/tmp/");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(TempFolder(), "/tmp/");
}

} // namespace
