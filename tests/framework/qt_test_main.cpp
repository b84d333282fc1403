// GoogleTest main for the window-layer tests: one QApplication for the run.
#include <QApplication>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <QSettings>

namespace {

// On Linux each case starts with empty config and data folders. On Windows
// the settings and the file types live in the registry, which outlives the
// case (the whole binary is one test, in its own Wine prefix): each case
// starts with the keys the programs under test write removed.
class FreshRegistry : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings software("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat);
        for (const char* key : {"kavri", "testco", "Classes/.tyx", "Classes/TYX.Document"})
            software.remove(key);
        software.sync();
    }
};

} // namespace
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
#ifdef _WIN32
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRegistry);
#endif
    return RUN_ALL_TESTS();
}
