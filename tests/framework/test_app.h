// A small application on the framework for its tests: a document type, a
// main frame with a menu, a toolbar and a bar button, and a log that shows
// which target on the route took each command.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/mdi_frame.h"
#include "framework/view.h"
#include "framework/win_app.h"
#include "message_box_recorder.h"

class QMdiSubWindow;
class QMenu;
class QToolBar;
class QPushButton;

namespace testapp {

// Commands handled along the route: kCmdAll by everyone, kCmdDoc by all but
// the view, ..., kCmdMain by the main frame alone, kCmdNone by nobody,
// kCmdDocOnly by the document alone.
inline constexpr UINT kCmdAll = 40001, kCmdDoc = 40002, kCmdChild = 40003, kCmdApp = 40004,
                      kCmdMain = 40005, kCmdNone = 40006, kCmdChecked = 40007, kCmdDocOnly = 40008;
inline constexpr const char* kDocString =
    "\nDOC\nDOC\nDoc Files (*.doc1)\n.doc1\nTest.Document\nDoc Files";

// Who handled what, in order: "view:40001", "doc:40002" ...
std::vector<std::string>& Log();

class TestDoc : public CDocument {
public:
    TestDoc();
    ~TestDoc() override;
    bool HandleCommand(UINT nID, CommandStatus* pState) override;
    BOOL OnOpenDocument(const char* lpszPathName) override; // a file starting "fail" fails
    void DeleteContents() override;
    static int s_live;           // documents alive now
    static int s_deleteContents; // DeleteContents calls
};

class TestView : public CView {
public:
    bool HandleCommand(UINT nID, CommandStatus* pState) override;
    void OnDraw(QPainter* pDC) override; // black
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    static std::vector<std::pair<TestView*, bool>> s_activations;
};

class TestChildFrame;

class TestMainFrame : public CMDIFrameWnd {
public:
    bool HandleCommand(UINT nID, CommandStatus* pState) override;
    QMenu* m_pMenu = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QPushButton* m_pBarButton = nullptr; // carries kCmdDocOnly

protected:
    int OnCreate() override;
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("testapp") {}
    bool HandleCommand(UINT nID, CommandStatus* pState) override;
};

// An application with the document template and a shown main frame.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file with `content` and opens it through the application.
    CDocument* Open(const std::string& content, const std::string& name = "a.doc1");
    std::string PathOf(const std::string& name) const;
    int WindowCount() const;

    std::unique_ptr<TestApp> m_app;
    TestMainFrame* m_frame = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
};

QMdiSubWindow* NewTestChildFrame();

} // namespace testapp
