// Art in the Create dialog: a PNG strip with alpha packed through the dialog
// gives the bytes tyxtool's pack of the same art and options gives, with the
// JPEG's error in the result line; damaged art is named with its reason.
#include <QLabel>
#include <QRegularExpression>
#include <filesystem>

#include "create_fixture.h"
#include "export/atomic_output.h"
#include "export/png_writer.h"
#include "export/rgba_frame.h"
#include "tests/cli/tool_runner.h"
#include "tests/fixtures/fixtures.h"

namespace createtest {
namespace {

// Two 8x8 frames side by side: a transparent border, a half-transparent
// black drop shadow along the bottom, a half-transparent row on top, and
// noise in the opaque middle so that the JPEG cannot keep it exactly.
bool WriteStrip(const std::string& path) {
    RgbaFrame strip;
    if (!strip.Create(16, 8))
        return false;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            uint8_t* p = strip.Pixel(x, y);
            const bool border = x % 8 == 0 || x % 8 == 7;
            const auto noise = static_cast<uint8_t>((x * 53 + y * 97) % 251);
            p[0] = noise;
            p[1] = static_cast<uint8_t>(x * 16);
            p[2] = static_cast<uint8_t>(y * 32);
            p[3] = border ? 0 : (y == 0 || y == 7) ? 128 : 255;
            if (y == 7)
                p[0] = p[1] = p[2] = 0;
        }
    return WriteFileReplacing(path, [&](ByteSink& sink) { return WritePng(strip, sink); }).ok();
}

ToolRun Tyxtool(const std::vector<std::string>& args, const fixtures::TempDir& dir) {
    const fixtures::TempDir capture;
    return RunTyxtool(args, dir.path().string(), capture.path().string());
}

TEST_F(CreateDialogTest, ArtIsPackedAsTyxtoolPacksIt) {
    m_packer = nullptr; // the real packer
    const fixtures::TempDir dir;
    const fixtures::ScopedTmpDir tmp; // the members made on the way must not stay
    ASSERT_TRUE(WriteStrip(dir.file("walk.png")));
    Open();
    Type(IDC_BASE_FILE_NAME, QString::fromStdString(dir.file("walk.png")));
    Type(IDC_MASK_FILE, "");
    Type(IDC_OUTPUT_FILE, QString::fromStdString(dir.file("dialog.tyx")));
    Type(IDC_NUMBER_CYCLES, "2");
    Type(IDC_X_OFFSET, "-4");
    Click(IDC_INDOORS);
    PressCreate();
    ASSERT_TRUE(m_boxes->boxes().empty()) << m_boxes->boxes()[0].text;
    const QString line = m_dialog->m_pFeedback->Line()->text();
    EXPECT_TRUE(line.startsWith(QString::fromStdString("Created " + dir.file("dialog.tyx"))))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QRegularExpression("JPEG error largest [1-9][0-9]*, mean [0-9.]+")))
        << line.toStdString();
    EXPECT_TRUE(tmp.entries().empty()) << tmp.entries().front();

    const ToolRun pack = Tyxtool({"pack", "walk.png", "--cycles", "2", "--x-offset", "-4",
                                  "--scale", "indoors", "-o", "tool.tyx"},
                                 dir);
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(fixtures::ReadFileBytes(dir.file("dialog.tyx")),
              fixtures::ReadFileBytes(dir.file("tool.tyx")));
}

TEST_F(CreateDialogTest, DamagedArtIsNamedWithItsReasonAndNothingIsWritten) {
    m_packer = nullptr;
    const fixtures::TempDir dir;
    const fixtures::ScopedTmpDir tmp;
    ASSERT_TRUE(WriteStrip(dir.file("walk.png")));
    std::filesystem::resize_file(dir.path() / "walk.png", 60);
    Open();
    Type(IDC_BASE_FILE_NAME, QString::fromStdString(dir.file("walk.png")));
    Type(IDC_MASK_FILE, "");
    Type(IDC_OUTPUT_FILE, QString::fromStdString(dir.file("walk.tyx")));
    PressCreate();
    ASSERT_EQ(m_boxes->boxes().size(), 1u);
    const std::string prefix =
        "Couldn't create " + dir.file("walk.tyx") + "!\n" + dir.file("walk.png") + ": damaged PNG";
    EXPECT_EQ(m_boxes->boxes()[0].text.substr(0, prefix.size()), prefix)
        << m_boxes->boxes()[0].text;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "walk.tyx"));
    EXPECT_TRUE(m_dialog->m_pFeedback->isHidden());
    EXPECT_TRUE(tmp.entries().empty()) << tmp.entries().front();
}

} // namespace
} // namespace createtest
