// The browse edits: a "..." button beside each narrowed edit that opens the
// file dialog with the edit's settings, starting where the remembered path
// or the edit's text says, and puts a confirmed file's full path in the edit.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/selections.h"
#include "create_fixture.h"
#include "framework/dialog.h"

namespace createtest {
namespace {

// A copy of what the file dialog showed, taken while it was up, so that tests can check it after
// the dialog has closed. While shown is false the other members still have their defaults and say
// nothing about a dialog.
struct FileDialogSeen {
    bool shown = false;
    QString title, directory, fileName, defaultSuffix;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
};

class BrowseEditTest : public CreateDialogTest {
protected:
    // Presses the edit's button; `answer` gets the file dialog once it is up
    // and must end it (accept or reject).
    FileDialogSeen Browse(CBrowseEdit& edit, std::function<void(QFileDialog*)> answer) {
        FileDialogSeen seen;
        // Queued before the click, because the click does not return until the dialog has ended;
        // the timer fires in the dialog's own event loop. That is also why seen can be captured by
        // reference.
        QTimer::singleShot(0, [&seen, answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen.shown = true;
            seen.title = dialog->windowTitle();
            seen.directory = dialog->directory().absolutePath();
            const QList<QLineEdit*> names = dialog->findChildren<QLineEdit*>("fileNameEdit");
            // "?" stands for a name field that was not found, which keeps that case apart from a
            // field that is there but empty.
            seen.fileName = names.isEmpty() ? QString("?") : names.front()->text();
            seen.defaultSuffix = dialog->defaultSuffix();
            seen.filters = dialog->nameFilters();
            seen.mode = dialog->fileMode();
            answer(dialog);
        });
        QTest::mouseClick(edit.GetBrowseButton(), Qt::LeftButton);
        return seen;
    }
    static void Cancel(QFileDialog* dialog) { dialog->reject(); }

    QTemporaryDir m_dir;
};

TEST_F(BrowseEditTest, ButtonSitsInTheRightEndOfTheEditsPlace) {
    CTYXDlg& dialog = Open();
    // Taken from the dialog's own font, so the expected pixels follow whatever font is in use.
    const DialogUnits units = DialogBaseUnits(dialog.font());
    for (CBrowseEdit* browse :
         {&dialog.m_editBaseFileName, &dialog.m_editMaskFile, &dialog.m_editOutputFile}) {
        QPushButton* button = browse->GetBrowseButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "...");
        const QRect edit = browse->GetEdit()->geometry();
        EXPECT_EQ(edit.x(), units.ToPixelsX(69));
        // QRect::right() is the last column inside the edit, so one more is the first column of
        // the button, with no gap between them.
        EXPECT_EQ(button->geometry().left(), edit.right() + 1);
        // Edit and button together fill the place of 203 units that starts at 69. The end is
        // converted from the sum, 272, so that rounding two widths separately cannot shift it by a
        // pixel.
        EXPECT_EQ(button->geometry().right() + 1, units.ToPixelsX(69 + 203));
        EXPECT_EQ(button->geometry().top(), edit.top());
        EXPECT_GT(edit.width(), button->width());
    }
}

TEST_F(BrowseEditTest, ButtonIsEnabledLikeItsEdit) {
    CTYXDlg& dialog = Open();
    QPushButton* button = dialog.m_editMaskFile.GetBrowseButton();
    EXPECT_TRUE(button->isEnabled());
    // Only the edit is switched here; the button has to follow by itself, in both directions.
    dialog.m_editMaskFile.GetEdit()->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    dialog.m_editMaskFile.GetEdit()->setEnabled(true);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(BrowseEditTest, EachEditOpensTheFileDialogWithItsSettings) {
    struct Case {
        // A pointer to member lets the table be written before a dialog exists; the loop applies
        // it to the open one.
        CBrowseEdit CTYXDlg::*edit;
        QStringList filters;
        QString suffix;
    };
    const Case cases[] = {
        {&CTYXDlg::m_editBaseFileName,
         {"JPEG files (*.jpg)", "PNG files (*.png)", "GIF files (*.gif)", "WebP files (*.webp)",
          "OpenRaster files (*.ora)", "Aseprite files (*.ase *.aseprite)", "All Files (*.*)"},
         ""},
        {&CTYXDlg::m_editMaskFile, {"4 BPS BMP Files (*.bmp)", "All Files (*.*)"}, "BMP"},
        {&CTYXDlg::m_editOutputFile, {"Tyxograph (*.tyx)", "All Files (*.*)"}, "TYX"},
    };
    CTYXDlg& dialog = Open();
    for (const Case& c : cases) {
        // Each dialog is cancelled, so one case leaves no chosen file behind for the next.
        const FileDialogSeen seen = Browse(dialog.*c.edit, &Cancel);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "Select File");
        EXPECT_EQ(seen.filters, c.filters);
        EXPECT_EQ(seen.defaultSuffix, c.suffix);
        EXPECT_EQ(seen.mode, QFileDialog::AnyFile); // a new output file may be named
    }
}

TEST_F(BrowseEditTest, ConfirmedFileReplacesTheTextAndCancelKeepsIt) {
    CTYXDlg& dialog = Open();
    // Gives the edit an old text, so that the check after the first dialog shows a replacement and
    // not just a filled empty field.
    Type(IDC_OUTPUT_FILE, "typed.tyx");
    const QString chosen = m_dir.filePath("new.tyx"); // need not exist yet
    Browse(dialog.m_editOutputFile, [&chosen](QFileDialog* d) {
        d->selectFile(chosen);
        static_cast<QDialog*>(d)->accept(); // public as a QDialog
    });
    EXPECT_EQ(Edit(IDC_OUTPUT_FILE)->text(), chosen);
    // The second dialog is rejected with the chosen path in the edit, which must survive it.
    Browse(dialog.m_editOutputFile, &Cancel);
    EXPECT_EQ(Edit(IDC_OUTPUT_FILE)->text(), chosen);
}

TEST_F(BrowseEditTest, StartsFromTheRememberedPathSetAtOpening) {
    const QString remembered = m_dir.filePath("walk_00.jpg");
    // Has to be stored before Open, since the remembered path is picked up when the dialog opens.
    ASSERT_TRUE(WriteSelection("Selections", "LastImportedGraphics", remembered.toUtf8()));
    CTYXDlg& dialog = Open();
    QTemporaryDir other;
    Type(IDC_BASE_FILE_NAME, other.filePath("run.jpg")); // typed later: not where it starts
    const FileDialogSeen seen = Browse(dialog.m_editBaseFileName, &Cancel);
    // The typed path lies in another folder, so this result can only come from the remembered one.
    // Both sides are made absolute to compare like with like.
    EXPECT_EQ(seen.directory, QDir(m_dir.path()).absolutePath());
    EXPECT_EQ(seen.fileName, "walk_00.jpg");
}

TEST_F(BrowseEditTest, WithoutRememberedPathStartsFromTheText) {
    CTYXDlg& dialog = Open(); // first use: nothing remembered
    Type(IDC_MASK_FILE, m_dir.filePath("walk.bmp"));
    FileDialogSeen seen = Browse(dialog.m_editMaskFile, &Cancel);
    EXPECT_EQ(seen.directory, QDir(m_dir.path()).absolutePath());
    EXPECT_EQ(seen.fileName, "walk.bmp");

    // A folder opens as the folder, with no file name.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("masks"));
    // The same dialog is used again with a new text, so the starting place must be worked out at
    // each press of the button.
    Type(IDC_MASK_FILE, m_dir.filePath("masks"));
    seen = Browse(dialog.m_editMaskFile, &Cancel);
    EXPECT_EQ(seen.directory, QDir(m_dir.filePath("masks")).absolutePath());
    EXPECT_EQ(seen.fileName, "");
}

} // namespace
} // namespace createtest
