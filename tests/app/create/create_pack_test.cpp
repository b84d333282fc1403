// The whole way: a modal run driven by keys and clicks, and a real pack
// whose container unpacks to what the dialog was given.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "container/loader.h"
#include "create_fixture.h"
#include "framework/doc_template.h"
#include "framework/utf8_path.h"
#include "image/dib.h"
#include "platform/system_error.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

namespace createtest {
namespace {

class CreateModalTest : public CreateDialogTest {
protected:
    // Runs a new dialog modally; `drive` works it once it is up and must end it.
    int RunModal(std::function<void(QDialog*)> drive) {
        QTimer::singleShot(0, [this, drive] {
            auto* widget = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!widget)
                return;
            m_seenOpen = true;
            drive(widget);
        });
        CTYXDlg dialog(nullptr, m_packer);
        return dialog.DoModal();
    }
    bool m_seenOpen = false;
};

TEST_F(CreateModalTest, EnterAndCreatePackWhileOpenAndEscapeCloses) {
    const int result = RunModal([this](QDialog* widget) {
        auto* image = widget->findChildren<QLineEdit*>().front(); // first edit: 1039
        QTest::keyClicks(image, "/art/walk_00.jpg");
        QTest::keyClick(image, Qt::Key_Return); // Enter is Create
        EXPECT_TRUE(widget->isVisible());
        QTest::keyClick(widget, Qt::Key_Escape);
    });
    EXPECT_TRUE(m_seenOpen);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(PackRecorder::calls.size(), 1u);
    EXPECT_EQ(PackRecorder::calls[0].basePath, "/art/walk");
}

TEST_F(CreateModalTest, CloseButtonAndCloseBoxEndWithCancel) {
    for (bool closeBox : {false, true}) {
        m_seenOpen = false;
        const int result = RunModal([closeBox](QDialog* widget) {
            if (closeBox) {
                widget->close();
                return;
            }
            for (auto* button : widget->findChildren<QPushButton*>())
                if (button->text() == "Close")
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        EXPECT_TRUE(m_seenOpen);
        EXPECT_EQ(result, IDCANCEL) << closeBox;
    }
    EXPECT_TRUE(PackRecorder::calls.empty());
}

TEST_F(CreateDialogTest, RealPackWritesTheContainer) {
    m_packer = nullptr; // the real packer
    fixtures::TempDir dir;
    // The composed member name is walk.JPG; the file on disk is walk.jpg.
    fixtures::WriteFileBytes(dir.file("walk.jpg"),
                             fixtures::EncodeJpeg(fixtures::PatternImage(16, 8)));
    fixtures::WriteFileBytes(dir.file("walk.bmp"),
                             fixtures::MakeBmp4(16, 8, std::vector<uint8_t>(16 * 8, 1)));
    Open();
    Type(IDC_BASE_FILE_NAME, QString::fromStdString(dir.file("walk.jpg")));
    Type(IDC_MASK_FILE, QString::fromStdString(dir.file("walk.bmp")));
    Type(IDC_OUTPUT_FILE, QString::fromStdString((dir.path() / "").string())); // folder, separator
    Type(IDC_NUMBER_CYCLES, "2");
    Type(IDC_X_OFFSET, "-4");
    Click(IDC_INDOORS);
    PressCreate();
    EXPECT_TRUE(m_boxes->boxes().empty());
    const std::string output = dir.file("walk.TYX");
    ASSERT_TRUE(std::filesystem::exists(output));

    MemHandle images[8] = {}, masks[8] = {};
    int32_t views = 0, cycles = 0, flags = 0, xOffset = 0;
    EXPECT_EQ(UnpackTyx(output.c_str(), 16, 8, images, masks, &views, &cycles, &flags, &xOffset,
                        nullptr, nullptr, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(flags, 0x20001);
    EXPECT_EQ(xOffset, -4);
    EXPECT_NE(images[0], MemHandle{});
    EXPECT_NE(masks[0], MemHandle{});
    for (int i = 0; i < 8; ++i) {
        FreeDib(images[i]);
        FreeDib(masks[i]);
    }

    // A member that is missing, or an output folder that is not there, is
    // named in the box with the system's reason.
    std::filesystem::remove(dir.file("walk.jpg"));
    PressCreate();
    ASSERT_EQ(m_boxes->boxes().size(), 1u);
    EXPECT_EQ(m_boxes->boxes()[0].text, "Couldn't create " + output + "!\n" + dir.file("walk.JPG") +
                                            ": " + SystemErrorText(fixtures::kSystem.missingFile));
    fixtures::WriteFileBytes(dir.file("walk.jpg"),
                             fixtures::EncodeJpeg(fixtures::PatternImage(16, 8)));
    Type(IDC_OUTPUT_FILE, QString::fromStdString(dir.file("nodir") + "/"));
    PressCreate();
    ASSERT_EQ(m_boxes->boxes().size(), 2u);
    EXPECT_EQ(m_boxes->boxes()[1].text, "Couldn't create " + dir.file("nodir") +
                                            "/walk.TYX!\nfolder " + dir.file("nodir") +
                                            " does not exist");
}

// Names outside ASCII reach the packer as the edits hold them, and the
// Open beside "Created" opens the container written.
TEST_F(CreateDialogTest, ANameOutsideAsciiIsPackedAndOpened) {
    m_packer = nullptr; // the real packer
    m_app->AddDocTemplate(CMultiDocTemplate::Make<CTyxDoc, QMdiSubWindow, CTyxView>(
        "\nTYX\nTYX\nTYX Files (*.tyx)\n.tyx\nTYX.Document\nTYX Files", QIcon()));
    fixtures::TempDir dir;
    const std::string folder = dir.file("\u00e9t\u00e9 \u5929");
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    const std::string stem = folder + "/m\u00fcde";
    fixtures::WriteFileBytes(stem + ".jpg", fixtures::EncodeJpeg(fixtures::PatternImage(16, 8)));
    fixtures::WriteFileBytes(stem + ".bmp",
                             fixtures::MakeBmp4(16, 8, std::vector<uint8_t>(16 * 8, 1)));
    Open();
    // Set rather than typed: the test's key presses know ASCII only.
    Edit(IDC_BASE_FILE_NAME)->setText(QStringFromUtf8Path(stem + ".jpg"));
    Edit(IDC_MASK_FILE)->setText(QStringFromUtf8Path(stem + ".bmp"));
    Edit(IDC_OUTPUT_FILE)->setText(QStringFromUtf8Path(folder + "/"));
    PressCreate();
    EXPECT_TRUE(m_boxes->boxes().empty());
    const std::string output = stem + ".TYX";
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(output)));
    QPushButton* open = nullptr;
    for (auto* button : m_dialog->findChildren<QPushButton*>())
        if (button->text() == "Open")
            open = button;
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_NE(m_app->GetDocTemplates().front()->FindDocument(output.c_str()), nullptr);
    m_app->CloseAllDocuments(false);
}

} // namespace
} // namespace createtest
