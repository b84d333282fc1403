#include "test_app.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>

namespace testapp {

namespace {

#include "toolbar_xpm.inc"

const char* const kIcon[] = {"4 4 2 1", ". c #000000", "x c #FFFF00", "x..x",
                             ".xx.",    ".xx.",        "x..x"};

const StringResource kStrings[] = {
    {AFX_IDS_APP_TITLE, "testapp"},
    {kMainFrame, "testapp"},
    {kDocType, "\nDOC\nDOC\nDoc Files (*.doc1)\n.doc1\nTest.Document\nDoc Files"},
    {kCmdDocOnly, "Runs the document command\nDocument command"},
    {kCmdMain, "Runs the main command\nMain command"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
};

const MenuItem kFileMain[] = {
    {"&Open...\tCtrl+O", ID_FILE_OPEN},
    {nullptr, 0, MF_SEPARATOR},
    {"Recent File", ID_FILE_MRU_FILE1, MF_GRAYED},
    {nullptr, 0, MF_SEPARATOR},
    {"E&xit", ID_APP_EXIT},
};
const MenuItem kTest[] = {
    {"&All", kCmdAll},   {"&Doc", kCmdDoc},   {"&Child", kCmdChild},     {"A&pp", kCmdApp},
    {"&Main", kCmdMain}, {"&None", kCmdNone}, {"Chec&ked", kCmdChecked}, {"Doc &only", kCmdDocOnly},
};
const MenuItem kView[] = {
    {"&Toolbar", ID_VIEW_TOOLBAR},
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};
const MenuItem kFileDoc[] = {
    {"&Close", ID_FILE_CLOSE},        {"&Save\tCtrl+S", ID_FILE_SAVE},
    {"Save &As...", ID_FILE_SAVE_AS}, {"&Print...\tCtrl+P", ID_FILE_PRINT},
    {nullptr, 0, MF_SEPARATOR},       {"Recent File", ID_FILE_MRU_FILE1, MF_GRAYED},
};
const MenuItem kWindow[] = {
    {"&New Window", ID_WINDOW_NEW},
    {"&Cascade", ID_WINDOW_CASCADE},
};
const MenuItem kMainMenu[] = {
    {"&File", 0, 0, kFileMain},
    {"&Test", 0, 0, kTest},
    {"&View", 0, 0, kView},
};
const MenuItem kDocMenu[] = {
    {"&File", 0, 0, kFileDoc},
    {"&Test", 0, 0, kTest},
    {"&View", 0, 0, kView},
    {"&Window", 0, 0, kWindow},
};
const MenuResource kMenus[] = {{kMainFrame, kMainMenu}, {kDocType, kDocMenu}};

const Accelerator kKeys[] = {
    {FVIRTKEY | FCONTROL, 'M', kCmdMain},
    {FVIRTKEY | FCONTROL, 'K', kCmdNone},
};
const AcceleratorTable kAccelerators[] = {{kMainFrame, kKeys}};

constexpr DWORD kVisible = WS_CHILD | WS_VISIBLE;
const DialogItem kDialogItems[] = {
    {ControlClass::Edit, kEditA, "", 10, 10, 40, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Edit, kEditS, "", 10, 25, 40, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Edit, kEditB, "", 10, 40, 40, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Button, kCheck, "Check", 10, 55, 60, 10,
     kVisible | WS_TABSTOP | BS_AUTOCHECKBOX},
    {ControlClass::Static, IDC_STATIC, "Pick:", 10, 70, 30, 8, kVisible | WS_GROUP},
    {ControlClass::Button, kRadio1, "One", 40, 70, 40, 10, kVisible | BS_AUTORADIOBUTTON},
    {ControlClass::Button, kRadio2, "Two", 80, 70, 40, 10, kVisible | BS_AUTORADIOBUTTON},
    {ControlClass::Button, IDC_STATIC, "", 0, 0, 1, 1, WS_CHILD | WS_GROUP | BS_GROUPBOX},
    {ControlClass::Button, IDOK, "OK", 10, 90, 50, 14, kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {ControlClass::Button, IDCANCEL, "Cancel", 70, 90, 50, 14, kVisible | WS_TABSTOP},
};
const DialogItem kBarItems[] = {
    {ControlClass::Edit, kBarEdit, "", 5, 5, 30, 12, kVisible | WS_BORDER | WS_TABSTOP},
    {ControlClass::Button, kCmdDocOnly, "Doc", 40, 5, 30, 12, kVisible | WS_TABSTOP},
    {ControlClass::Button, kCmdNone, "None", 75, 5, 30, 12, kVisible | WS_TABSTOP},
    {ControlClass::Button, kCmdMain, "Main", 110, 5, 30, 12, kVisible | WS_TABSTOP},
    {ControlClass::Static, kBarLabel, "", 150, 7, 30, 8, kVisible},
};
const DialogItem kBadItems[] = {
    {ControlClass::Button, IDOK, "OK", 10, 10, 50, 14, kVisible | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
const DialogTemplate kDialogs[] = {
    {kDialog, "Test Dialog", DS_MODALFRAME | WS_CAPTION, 130, 110, "MS Sans Serif", 8,
     kDialogItems},
    {kBar, nullptr, WS_CHILD | DS_SETFONT, 190, 22, "MS Sans Serif", 8, kBarItems},
    {kBadDialog, "Bad", WS_CAPTION, 70, 30, "MS Sans Serif", 8, kBadItems},
};

const UINT kToolItems[] = {kCmdDocOnly, ID_SEPARATOR, kCmdNone, kCmdMain};
const ToolBarResource kToolBars[] = {{kMainFrame, 16, 15, kToolItems}};
const BitmapResource kBitmaps[] = {{kMainFrame, kToolStrip}};
const IconResource kIcons[] = {{kMainFrame, kIcon}, {kDocType, kIcon}};

const ResourceSet kResources{kStrings,  kMenus,   kAccelerators, kDialogs,
                             kToolBars, kBitmaps, kIcons};

void Record(const char* who) {
    Log().push_back(std::string(who) + ":" + std::to_string(CCmdTarget::GetCurrentCommandId()));
}

} // namespace

const ResourceSet& Resources() {
    return kResources;
}

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// --- TestDoc ---

int TestDoc::s_live = 0;
int TestDoc::s_deleteContents = 0;

TestDoc::TestDoc() {
    ++s_live;
}
TestDoc::~TestDoc() {
    --s_live;
}

const MessageMap* TestDoc::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(kCmdAll, &TestDoc::OnRoute),
        MapCommand(kCmdDoc, &TestDoc::OnRoute),
        MapCommand(kCmdDocOnly, &TestDoc::OnRoute),
    };
    static const MessageMap map{CDocument::GetMessageMap(), entries};
    return &map;
}

BOOL TestDoc::OnOpenDocument(LPCTSTR lpszPathName) {
    QFile file(QString::fromUtf8(lpszPathName));
    return file.open(QIODevice::ReadOnly) && !file.readAll().startsWith("fail");
}

void TestDoc::DeleteContents() {
    ++s_deleteContents;
}
void TestDoc::OnRoute() {
    Record("doc");
}

// --- TestView ---

std::vector<std::pair<TestView*, BOOL>> TestView::s_activations;

const MessageMap* TestView::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(kCmdAll, &TestView::OnRoute),
        MapCommand(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
    };
    static const MessageMap map{CView::GetMessageMap(), entries};
    return &map;
}

void TestView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->PatBlt(0, 0, client.Width(), client.Height(), BLACKNESS);
}

void TestView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    s_activations.emplace_back(this, bActivate);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void TestView::OnRoute() {
    Record("view");
}

// --- TestChildFrame ---

const MessageMap* TestChildFrame::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(kCmdAll, &TestChildFrame::OnRoute),
        MapCommand(kCmdDoc, &TestChildFrame::OnRoute),
        MapCommand(kCmdChild, &TestChildFrame::OnRoute),
    };
    static const MessageMap map{CMDIChildWnd::GetMessageMap(), entries};
    return &map;
}

void TestChildFrame::OnRoute() {
    Record("child");
}

// --- TestMainFrame ---

const MessageMap* TestMainFrame::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(kCmdAll, &TestMainFrame::OnRoute),
        MapCommand(kCmdDoc, &TestMainFrame::OnRoute),
        MapCommand(kCmdChild, &TestMainFrame::OnRoute),
        MapCommand(kCmdApp, &TestMainFrame::OnRoute),
        MapCommand(kCmdMain, &TestMainFrame::OnRoute),
        MapCommand(kCmdChecked, &TestMainFrame::OnRoute),
        MapUpdate(kCmdChecked, &TestMainFrame::OnUpdateChecked),
        MapNotify(EN_CHANGE, kBarEdit, &TestMainFrame::OnChangeEdit),
        MapMessage(WM_TEST_PING, &TestMainFrame::OnPing),
    };
    static const MessageMap map{CMDIFrameWnd::GetMessageMap(), entries};
    return &map;
}

int TestMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndMenuBar.Create(this) || !m_wndToolBar.CreateEx(this) ||
        !m_wndToolBar.LoadToolBar(kMainFrame) ||
        !m_wndDlgBar.Create(this, kBar, CBRS_ALIGN_TOP, AFX_IDW_DIALOGBAR) ||
        !m_wndReBar.Create(this))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndMenuBar.SetOwner(&m_wndReBar);
    m_wndToolBar.SetOwner(&m_wndReBar);
    if (!m_wndReBar.AddBar(&m_wndMenuBar) || !m_wndReBar.AddBar(&m_wndToolBar) ||
        !m_wndReBar.AddBar(&m_wndDlgBar))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 3))
        return -1;
    return 0;
}

void TestMainFrame::OnRoute() {
    Record("main");
}

void TestMainFrame::OnChangeEdit() {
    CString text;
    m_wndDlgBar.GetDlgItem(kBarEdit)->GetWindowText(text);
    Log().push_back("change:" + text.str());
}

void TestMainFrame::OnUpdateChecked(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(1);
}

LRESULT TestMainFrame::OnPing(WPARAM wParam, LPARAM lParam) {
    return LRESULT(wParam + lParam);
}

// --- TestApp ---

const MessageMap* TestApp::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(kCmdAll, &TestApp::OnRoute),         MapCommand(kCmdDoc, &TestApp::OnRoute),
        MapCommand(kCmdChild, &TestApp::OnRoute),       MapCommand(kCmdApp, &TestApp::OnRoute),
        MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
    };
    static const MessageMap map{CWinApp::GetMessageMap(), entries};
    return &map;
}

void TestApp::OnRoute() {
    Record("app");
}

BOOL TestApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*) {
    if (m_prompt.empty())
        return FALSE;
    fileName = m_prompt;
    return TRUE;
}

// --- FrameworkTest ---

void FrameworkTest::SetUp() {
    // The profile lives under the test's own config folder, fresh for each test.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty()) << "run through CTest (tests/run-isolated.sh)";
    QDir(config + "/testco").removeRecursively();
    m_previousResources = AfxSetResources(&kResources);
    Log().clear();
    TestView::s_activations.clear();
    TestDoc::s_deleteContents = 0;
    m_boxes = std::make_unique<MessageBoxRecorder>();
    m_app = std::make_unique<TestApp>();
    m_app->SetCommandLine({"testapp"});
    m_app->InitApplication();
    m_app->SetRegistryKey("testco\\Test\\1.0");
    m_app->LoadStdProfileSettings(4);
    m_app->AddDocTemplate(new CMultiDocTemplate(kDocType, RuntimeClass<TestDoc>(),
                                                RuntimeClass<TestChildFrame>(),
                                                RuntimeClass<TestView>()));
    m_frame = new TestMainFrame;
    ASSERT_TRUE(m_frame->LoadFrame(kMainFrame));
    m_app->m_pMainWnd = m_frame;
    m_frame->GetSafeHwnd()->resize(800, 600);
    m_frame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
}

void FrameworkTest::TearDown() {
    if (m_app) {
        m_app->CloseAllDocuments(FALSE);
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app->ExitInstance();
    }
    m_app.reset();
    m_boxes.reset();
    AfxSetResources(m_previousResources);
    EXPECT_EQ(TestDoc::s_live, 0);
}

std::string FrameworkTest::PathOf(const std::string& name) const {
    return (m_dir.path() + "/" + QString::fromStdString(name)).toStdString();
}

CDocument* FrameworkTest::Open(const std::string& content, const std::string& name) {
    QFile file(QString::fromStdString(PathOf(name)));
    if (!file.open(QIODevice::WriteOnly))
        return nullptr;
    file.write(content.c_str());
    file.close();
    return m_app->OpenDocumentFile(PathOf(name).c_str());
}

CMultiDocTemplate* FrameworkTest::Template() const {
    return static_cast<CMultiDocTemplate*>(m_app->GetDocTemplates().front().get());
}

} // namespace testapp
