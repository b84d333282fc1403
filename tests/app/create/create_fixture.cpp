/*
 * Gives each test a fresh application over an emptied settings folder and drives the dialog with
 * key and mouse events. SetUp installs the program's resource tables before it builds the
 * application, and clears the recorder's static state last; TearDown destroys the dialog first,
 * then the application and the box recorder, and only then puts the previous tables back. Open has
 * to run before the helpers that type or click, since they look their controls up in the dialog it
 * creates.
 */
#include "create_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include "res/tyx_resources.h"

namespace createtest {

std::vector<PackTyxArgs> PackRecorder::calls;
TyxResult PackRecorder::result = S_OK;

// Being const, it can record only into static members, which outlive a test until SetUp resets
// them.
TyxResult PackRecorder::Pack(const PackTyxArgs& args) const {
    calls.push_back(args);
    return result;
}

QString StoreFile() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/kavri/TYX.conf";
}

void CreateDialogTest::SetUp() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty()) << "run through CTest (tests/run-isolated.sh)";
    QDir(config + "/kavri").removeRecursively();
    m_previousResources = SetResourceSet(&TyxResources()); // the program's own tables
    m_boxes = std::make_unique<MessageBoxRecorder>();
    m_app = std::make_unique<CWinApp>("tyx");
    m_app->SetCommandLine({"tyx"});
    m_app->InitApplication();
    PackRecorder::calls.clear();
    PackRecorder::result = S_OK;
}

void CreateDialogTest::TearDown() {
    m_dialog.reset();
    m_app.reset();
    m_boxes.reset();
    SetResourceSet(m_previousResources);
    QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + "/kavri").removeRecursively();
}

CTYXDlg& CreateDialogTest::Open() {
    m_dialog = std::make_unique<CTYXDlg>(nullptr, m_packer);
    EXPECT_TRUE(m_dialog->Create());
    QApplication::processEvents();
    return *m_dialog;
}

void CreateDialogTest::Close() {
    m_dialog.reset();
}

QLineEdit* CreateDialogTest::Edit(UINT id) const {
    auto* edit = m_dialog->Item<QLineEdit>(id);
    EXPECT_NE(edit, nullptr) << "edit " << id;
    return edit;
}

QAbstractButton* CreateDialogTest::Button(UINT id) const {
    auto* button = m_dialog->Item<QAbstractButton>(id);
    EXPECT_NE(button, nullptr) << "button " << id;
    return button;
}

void CreateDialogTest::Type(UINT id, const QString& text) const {
    QLineEdit* edit = Edit(id);
    // With an empty text, the Delete key alone leaves the edit cleared.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void CreateDialogTest::Click(UINT id) const {
    QTest::mouseClick(Button(id), Qt::LeftButton);
}

void CreateDialogTest::SetChecked(UINT id, bool checked) const {
    if (Button(id)->isChecked() != checked)
        Click(id);
}

} // namespace createtest
