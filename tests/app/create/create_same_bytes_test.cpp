// Create packs a sprite's members to the same bytes as the other system's
// tyxtool: the Windows run hands in the members and the container the Linux
// tyxtool packed from them (tests/windows).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "create_fixture.h"
#include "framework/utf8_path.h"
#include "res/dialog_create.h"

namespace createtest {
namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// TYX_CREATE_MEMBERS: the first view's image of an eight-view, four-cycle
// outdoor sprite with masks (x offset 24, y offset 58); TYX_CREATE_REFERENCE:
// the container packed from them elsewhere.
TEST_F(CreateDialogTest, CreatePacksTheMembersToTheReferenceBytes) {
    const QString members = qEnvironmentVariable("TYX_CREATE_MEMBERS");
    const QString reference = qEnvironmentVariable("TYX_CREATE_REFERENCE");
    if (members.isEmpty() || reference.isEmpty())
        GTEST_SKIP() << "run by the Windows build beside the Linux tyxtool";
    m_packer = nullptr; // the real packer
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    Open();
    // Set rather than typed: the test's key presses know ASCII only.
    Edit(IDC_BASE_FILE_NAME)->setText(QDir::toNativeSeparators(members));
    Edit(IDC_OUTPUT_FILE)->setText(QDir::toNativeSeparators(out.path() + "/"));
    SetChecked(IDC_HAS_MASK, true);
    SetChecked(IDC_MULTIPLE_VIEWS, true);
    SetChecked(IDC_OUTDOORS, true);
    Type(IDC_NUMBER_CYCLES, "4");
    Type(IDC_X_OFFSET, "24");
    Type(IDC_Y_OFFSET, "58");
    for (UINT tile : {IDC_TILE_WIDTH, IDC_TILE_HEIGHT, IDC_TILE_MID_X, IDC_TILE_MID_Y})
        Type(tile, "0");
    PressCreate();
    EXPECT_TRUE(m_boxes->boxes().empty());
    const QStringList written = QDir(out.path()).entryList({"*.TYX", "*.tyx"}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(' ').toStdString();
    const QByteArray packed = FileBytes(out.filePath(written.front()));
    const QByteArray expected = FileBytes(reference);
    ASSERT_FALSE(expected.isEmpty()) << reference.toStdString();
    EXPECT_EQ(packed.size(), expected.size());
    EXPECT_TRUE(packed == expected) << "Create's container differs from the reference";
}

} // namespace
} // namespace createtest
