/*
 * Builds the small application the framework tests run against and records which target took a
 * command. Each target's HandleCommand passes its name and its own set of ids to one shared
 * helper, which hands a logging callback to TakeCommand. The document, main frame and application
 * fall back to their base class for other ids, while the view and child frame simply decline. The
 * log and the counters are static, so they outlive a test: SetUp clears all but the live-document
 * count, then creates the application, its settings, the document template and the frame, in that
 * order.
 */
#include "test_app.h"

#include "app_harness.h"
#include "framework/utf8_path.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>

namespace testapp {

namespace {

// False means the command is not for this target, and nothing is logged. For 40003 the document
// gets false here, while the child frame passes TakeCommand a callback that adds "child:40003".
bool Take(const char* who, UINT nID, CommandStatus* pState, bool mine) {
    if (!mine)
        return false;
    return TakeCommand(
        pState, [who, nID] { Log().push_back(std::string(who) + ":" + std::to_string(nID)); });
}

} // namespace

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class TestChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    bool HandleCommand(UINT nID, CommandStatus* pState) override {
        return Take("child", nID, pState, nID == kCmdAll || nID == kCmdDoc || nID == kCmdChild);
    }
};

QMdiSubWindow* NewTestChildFrame() {
    return new TestChildFrame;
}

// Not reset between tests: it must return to zero by itself, which TearDown checks.
int TestDoc::s_live = 0;
int TestDoc::s_deleteContents = 0;
TestDoc::TestDoc() {
    ++s_live;
}
TestDoc::~TestDoc() {
    --s_live;
}
bool TestDoc::HandleCommand(UINT nID, CommandStatus* pState) {
    return Take("doc", nID, pState, nID == kCmdAll || nID == kCmdDoc || nID == kCmdDocOnly) ||
           CDocument::HandleCommand(nID, pState);
}
BOOL TestDoc::OnOpenDocument(const char* lpszPathName) {
    QFile file(QString::fromUtf8(lpszPathName));
    // A file that cannot be opened fails as well; an empty one succeeds.
    return file.open(QIODevice::ReadOnly) && !file.readAll().startsWith("fail");
}
void TestDoc::DeleteContents() {
    ++s_deleteContents;
}

std::vector<std::pair<TestView*, bool>> TestView::s_activations;
bool TestView::HandleCommand(UINT nID, CommandStatus* pState) {
    return Take("view", nID, pState, nID == kCmdAll);
}
void TestView::OnDraw(QPainter* pDC) {
    pDC->fillRect(rect(), Qt::black);
}
void TestView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) {
    // The pointer only identifies the view and may outlive it, so don't dereference a stored entry
    // unless the view is known to be alive.
    s_activations.emplace_back(this, bActivate);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

int TestMainFrame::OnCreate() {
    m_pMenu = menuBar()->addMenu("&Test");
    for (UINT id : {kCmdAll, kCmdDoc, kCmdChild, kCmdApp, kCmdMain, kCmdNone, kCmdChecked,
                    kCmdDocOnly, ID_FILE_CLOSE, ID_FILE_SAVE, ID_WINDOW_NEW}) {
        QAction* action = m_pMenu->addAction(QString::number(id));
        action->setCheckable(id == kCmdChecked);
        // Registered here so that the FindCommand calls for the toolbar below have an action to
        // find.
        AddCommand(id, action);
    }
    UpdateOnShow(m_pMenu);
    m_pToolBar = addToolBar("Tools");
    m_pToolBar->addAction(FindCommand(kCmdDocOnly));
    m_pToolBar->addAction(FindCommand(kCmdNone));
    m_pBarButton = new QPushButton("Doc", m_pToolBar);
    // The button has no QAction, so this property is what carries its command id.
    m_pBarButton->setProperty("commandId", kCmdDocOnly);
    m_pToolBar->addWidget(m_pBarButton);
    return 0;
}

bool TestMainFrame::HandleCommand(UINT nID, CommandStatus* pState) {
    // Answered before the logging helper, so this command never shows up in the log.
    if (nID == kCmdChecked)
        return TakeCommand(
            pState, [] {}, true, 1);
    return Take("main", nID, pState,
                nID == kCmdAll || nID == kCmdDoc || nID == kCmdChild || nID == kCmdApp ||
                    nID == kCmdMain) ||
           CMDIFrameWnd::HandleCommand(nID, pState);
}

bool TestApp::HandleCommand(UINT nID, CommandStatus* pState) {
    return Take("app", nID, pState,
                nID == kCmdAll || nID == kCmdDoc || nID == kCmdChild || nID == kCmdApp) ||
           CWinApp::HandleCommand(nID, pState);
}

void FrameworkTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // With an empty value the removal below would act on "/testco" at the root of the file system.
    ASSERT_FALSE(qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty())
        << "run through CTest (tests/run-isolated.sh)";
    m_boxes = std::make_unique<MessageBoxRecorder>();
    QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + "/testco").removeRecursively();
    Log().clear();
    TestView::s_activations.clear();
    TestDoc::s_deleteContents = 0;
    m_app = std::make_unique<TestApp>();
    m_app->SetCommandLine({"testapp"});
    m_app->InitApplication();
    m_app->SetRegistryKey("testco\\Test\\1.0");
    m_app->LoadStdProfileSettings(4);
    m_app->AddDocTemplate(new CMultiDocTemplate(
        kDocString, QIcon(), [] { return static_cast<CDocument*>(new TestDoc); },
        &NewTestChildFrame, [] { return static_cast<CView*>(new TestView); }));
    m_frame = new TestMainFrame;
    ASSERT_TRUE(ShowAsMainFrame(*m_app, m_frame, "testapp"));
}

void FrameworkTest::TearDown() {
    CloseApplication(*m_app);
    m_app.reset();
    m_boxes.reset();
    EXPECT_EQ(TestDoc::s_live, 0);
}

std::string FrameworkTest::PathOf(const std::string& name) const {
    return Utf8Path(m_dir.filePath(QString::fromStdString(name))); // the system's spelling
}

CDocument* FrameworkTest::Open(const std::string& content, const std::string& name) {
    QFile file(QString::fromStdString(PathOf(name)));
    // EXPECT, because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.c_str());
    // Closing flushes the content to disk before the application reads the file.
    file.close();
    CDocument* doc = m_app->OpenDocumentFile(PathOf(name).c_str());
    QApplication::processEvents();
    return doc;
}

int FrameworkTest::WindowCount() const {
    return DocumentWindowCount(*m_frame);
}

} // namespace testapp
