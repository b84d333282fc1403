// A small application on the framework for its tests: resource tables,
// a document type, frames with every kind of bar, and a command log that
// shows which object on the route took each command.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/afxwin.h"
#include "message_box_recorder.h"

namespace testapp {

inline constexpr UINT kMainFrame = 128, kDocType = 129, kDialog = 200, kBar = 201;
inline constexpr UINT kBadDialog = 202; // a template whose exchange names a missing control

// Commands handled along the route: kCmdAll by everyone, kCmdDoc by all but
// the view, ..., kCmdMain by the main frame alone, kCmdNone by nobody,
// kCmdDocOnly by the document alone.
inline constexpr UINT kCmdAll = 40001, kCmdDoc = 40002, kCmdChild = 40003, kCmdApp = 40004,
                      kCmdMain = 40005, kCmdNone = 40006, kCmdChecked = 40007, kCmdDocOnly = 40008;
inline constexpr UINT kBarEdit = 1000, kBarLabel = 1011;
inline constexpr UINT kEditA = 1001, kEditS = 1002, kEditB = 1003, kCheck = 1004, kRadio1 = 1005,
                      kRadio2 = 1006;
inline constexpr UINT WM_TEST_PING = WM_USER + 0x65;

const ResourceSet& Resources();

// Who handled what, in order: "view:40001", "doc:40002", "change:1000" ...
std::vector<std::string>& Log();

class TestDoc : public CDocument {
public:
    static constexpr const char kClassName[] = "TestDoc";
    TestDoc();
    ~TestDoc() override;
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<TestDoc>(); }
    const MessageMap* GetMessageMap() const override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override; // a file starting "fail" fails
    void DeleteContents() override;
    void OnRoute();

    static int s_live;           // documents alive now
    static int s_deleteContents; // DeleteContents calls
};

class TestView : public CView {
public:
    static constexpr const char kClassName[] = "TestView";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<TestView>(); }
    const MessageMap* GetMessageMap() const override;
    void OnDraw(CDC* pDC) override; // a solid colour
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnRoute();
    static std::vector<std::pair<TestView*, BOOL>> s_activations;
};

class TestChildFrame : public CMDIChildWnd {
public:
    static constexpr const char kClassName[] = "TestChildFrame";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<TestChildFrame>(); }
    const MessageMap* GetMessageMap() const override;
    void OnRoute();
};

class TestMainFrame : public CMDIFrameWnd {
public:
    static constexpr const char kClassName[] = "TestMainFrame";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<TestMainFrame>(); }
    const MessageMap* GetMessageMap() const override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnRoute();
    void OnChangeEdit();
    void OnUpdateChecked(CCmdUI* pCmdUI);
    LRESULT OnPing(WPARAM wParam, LPARAM lParam);

    CMenuBar m_wndMenuBar;
    CToolBar m_wndToolBar;
    CDialogBar m_wndDlgBar;
    CReBar m_wndReBar;
    CStatusBar m_wndStatusBar;
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(nullptr) {}
    const MessageMap* GetMessageMap() const override;
    // Answers the file dialog with m_prompt (empty: cancelled).
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;
    void OnRoute();
    std::string m_prompt;
};

// An application with the document template and a shown main frame.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file with `content` and opens it through the application.
    CDocument* Open(const std::string& content, const std::string& name = "a.doc1");
    std::string PathOf(const std::string& name) const;
    CMultiDocTemplate* Template() const;

    const ResourceSet* m_previousResources = nullptr;
    std::unique_ptr<TestApp> m_app;
    TestMainFrame* m_frame = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
};

} // namespace testapp
