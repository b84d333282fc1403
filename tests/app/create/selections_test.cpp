// The Selections store: values as written, defaults for what is missing,
// empty values kept, and an unwritable store reported once per value.
#include <QDir>
#include <QFile>
#include <QSettings>

#include "app/selections.h"
#include "create_fixture.h"
#include "framework/settings.h"
#include "stored_settings.h"

namespace createtest {
namespace {

using SelectionsTest = CreateDialogTest;

TEST_F(SelectionsTest, KeyPathNamesTheSection) {
    EXPECT_EQ(SectionKeyPath("Selections"), "Software\\kavri\\TYX\\1.0\\Selections");
}

TEST_F(SelectionsTest, MissingValuesGiveTheDefault) {
    EXPECT_EQ(ReadSelection("Selections", "LastMaskDir", "fallback"), "fallback");
    EXPECT_EQ(ReadSelection("Selections", "LastMaskDir", nullptr), "");
    ASSERT_TRUE(WriteSelection("Selections", "LastOutputFile", "x.tyx"));
    EXPECT_EQ(ReadSelection("Selections", "LastMaskDir", "fallback"), "fallback");
    EXPECT_EQ(ReadSelection("Other", "LastOutputFile", "fallback"), "fallback");
}

TEST_F(SelectionsTest, WrittenValuesReadBackAndLiveInTheConfigFile) {
    const char* path = R"(C:\art\walk_00.jpg)";
    ASSERT_TRUE(WriteSelection("Selections", "LastImportedGraphics", path));
    EXPECT_EQ(ReadSelection("Selections", "LastImportedGraphics", ""), path);
    EXPECT_EQ(StoredSettings("kavri", "TYX")->value("1.0/Selections/LastImportedGraphics"), path);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

TEST_F(SelectionsTest, EmptyTextIsStoredAndReadsBackEmpty) {
    ASSERT_TRUE(WriteSelection("Selections", "LastMaskDir", "/masks/a.bmp"));
    ASSERT_TRUE(WriteSelection("Selections", "LastMaskDir", ""));
    EXPECT_EQ(ReadSelection("Selections", "LastMaskDir", "fallback"), "");
}

TEST_F(SelectionsTest, UnwritableStoreShowsTheKeyMessageAndKeepsTheOldValue) {
#ifdef _WIN32
    GTEST_SKIP() << "the store is the registry, and Wine keeps no key from being written";
#endif
    ASSERT_TRUE(WriteSelection("Selections", "LastMaskDir", "old.bmp"));
    // A folder where the file should be: it can be neither replaced nor written.
    ASSERT_TRUE(QFile::remove(StoreFile()));
    ASSERT_TRUE(QDir().mkpath(StoreFile()));
    EXPECT_FALSE(WriteSelection("Selections", "LastMaskDir", "new.bmp"));
    ASSERT_EQ(m_boxes->boxes().size(), 1u);
    const RecordedBox& box = m_boxes->boxes()[0];
    EXPECT_EQ(box.text, "Couldn't create reg key 'Software\\kavri\\TYX\\1.0\\Selections'");
    EXPECT_EQ(box.caption, "tyx");
    EXPECT_EQ(box.type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONEXCLAMATION);

    // Once the store is writable again the failed value is not written late.
    ASSERT_TRUE(QDir(StoreFile()).removeRecursively());
    ASSERT_TRUE(WriteSelection("Selections", "LastOutputFile", "a.tyx"));
    EXPECT_NE(ReadSelection("Selections", "LastMaskDir", ""), "new.bmp");
}

// Only a key that cannot be created is reported; a value that cannot be
// written fails quietly.
TEST_F(SelectionsTest, AValueThatCannotBeWrittenShowsNoKeyMessage) {
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_FALSE(WriteSelection("Selections", name, "x"));
        EXPECT_TRUE(m_boxes->boxes().empty());
    }
    EXPECT_TRUE(WriteSelection("Selections", "LastMaskDir", "still.bmp"));
}

} // namespace
} // namespace createtest
