// The document template's open and close sequences, windows on one
// document, activation, the recent-file list and dropped files.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "test_app.h"

namespace testapp {
namespace {

class DocumentTest : public FrameworkTest {
protected:
    int WindowCount() const { return int(m_frame->GetMdiArea()->subWindowList().size()); }
    CMDIChildWnd* ActiveChild() const { return m_frame->MDIGetActive(); }
};

TEST_F(DocumentTest, OpenMakesOneLargeActiveWindow) {
    CDocument* doc = Open("data", "walk.doc1");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(WindowCount(), 1);
    ASSERT_NE(ActiveChild(), nullptr);
    EXPECT_EQ(m_frame->GetActiveFrame(), ActiveChild());
    EXPECT_EQ(ActiveChild()->GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetTitle(), "walk.doc1");
    EXPECT_EQ(doc->GetPathName(), PathOf("walk.doc1"));
    EXPECT_EQ(m_frame->GetSafeHwnd()->windowTitle(), "testapp - walk.doc1");
    EXPECT_EQ(m_app->GetRecentFiles().front(), PathOf("walk.doc1"));
    ASSERT_EQ(TestView::s_activations.size(), 1u);
    EXPECT_TRUE(TestView::s_activations[0].second);
    // Most of the client area, not a widget's small size hint.
    const QSize area = m_frame->GetMdiArea()->viewport()->size();
    const QSize window = ActiveChild()->GetSafeHwnd()->size();
    EXPECT_GT(window.width(), area.width() / 2);
    EXPECT_GT(window.height(), area.height() / 2);
    EXPECT_LE(window.width(), area.width());
}

TEST_F(DocumentTest, FailedOpenMakesNoWindowAndShowsNothing) {
    EXPECT_EQ(Open("fail", "bad.doc1"), nullptr);
    EXPECT_EQ(m_app->OpenDocumentFile(PathOf("missing.doc1").c_str()), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_live, 0);           // discarded
    EXPECT_EQ(TestDoc::s_deleteContents, 2); // through the close sequence
    EXPECT_TRUE(m_boxes->boxes().empty());
    EXPECT_TRUE(m_app->GetRecentFiles().empty());
    EXPECT_TRUE(TestView::s_activations.empty());
    EXPECT_EQ(m_frame->GetActiveFrame(), m_frame);
}

class RefusingView : public TestView {
public:
    static constexpr const char kClassName[] = "RefusingView";
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};

TEST_F(DocumentTest, WindowThatCannotBeMadeDiscardsTheDocument) {
    CMultiDocTemplate refusing(kDocType, RuntimeClass<TestDoc>(), RuntimeClass<TestChildFrame>(),
                               RuntimeClass<RefusingView>());
    Open("data");
    m_app->CloseAllDocuments(FALSE);
    EXPECT_EQ(refusing.OpenDocumentFile(PathOf("a.doc1").c_str()), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_TRUE(refusing.GetDocuments().empty());
}

TEST_F(DocumentTest, CloseDestroysWindowsThenDeletesContentsAndDocument) {
    ASSERT_NE(Open("data"), nullptr);
    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_CLOSE), 0), 0);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_deleteContents, 1);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_EQ(m_frame->GetActiveFrame(), m_frame);
    EXPECT_EQ(m_frame->GetSafeHwnd()->windowTitle(), "testapp");
    EXPECT_TRUE(m_boxes->boxes().empty()); // nothing asks to save
}

TEST_F(DocumentTest, NewWindowSharesTheDocumentUntilItsLastWindowCloses) {
    CDocument* doc = Open("data");
    ASSERT_NE(doc, nullptr);
    m_frame->OnCommand(MAKEWPARAM(WORD(ID_WINDOW_NEW), 0), 0);
    ASSERT_EQ(WindowCount(), 2);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    CMDIChildWnd* second = ActiveChild();
    EXPECT_EQ(second->GetActiveDocument(), doc);
    EXPECT_EQ(second->GetSafeHwnd()->windowTitle(), "a.doc1:2");

    second->OnClose();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(TestDoc::s_live, 1);
    ASSERT_NE(ActiveChild(), nullptr);
    EXPECT_EQ(ActiveChild()->GetSafeHwnd()->windowTitle(), "a.doc1");

    ActiveChild()->OnClose();
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_EQ(TestDoc::s_deleteContents, 1);
}

TEST_F(DocumentTest, OpeningAnOpenFileActivatesItsWindow) {
    CDocument* first = Open("data", "one.doc1");
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    EXPECT_EQ(m_app->OpenDocumentFile(PathOf("one.doc1").c_str()), first);
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(ActiveChild()->GetActiveDocument(), first);
}

TEST_F(DocumentTest, ActivationTellsTheOldViewFirstWhileItIsStillActive) {
    ASSERT_NE(Open("data", "one.doc1"), nullptr);
    CMDIChildWnd* one = ActiveChild();
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    CMDIChildWnd* two = ActiveChild();
    TestView::s_activations.clear();

    // The old view sees itself still active when told.
    struct Probe : TestView {};
    one->MDIActivate();
    ASSERT_EQ(TestView::s_activations.size(), 2u);
    EXPECT_EQ(TestView::s_activations[0].first, two->GetActiveView());
    EXPECT_FALSE(TestView::s_activations[0].second);
    EXPECT_EQ(TestView::s_activations[1].first, one->GetActiveView());
    EXPECT_TRUE(TestView::s_activations[1].second);
    EXPECT_EQ(m_frame->GetActiveFrame(), one);
    EXPECT_EQ(m_frame->GetSafeHwnd()->windowTitle(), "testapp - one.doc1");
}

TEST_F(DocumentTest, CloseBoxesCloseOnceTheEventIsOver) {
    ASSERT_NE(Open("data", "one.doc1"), nullptr);
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    ActiveChild()->GetSafeHwnd()->close();
    QApplication::processEvents();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(TestDoc::s_live, 1);
    m_frame->GetSafeHwnd()->close();
    QApplication::processEvents();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(TestDoc::s_live, 0);
}

TEST_F(DocumentTest, ClosingTheMainFrameClosesEveryDocument) {
    ASSERT_NE(Open("data", "one.doc1"), nullptr);
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    m_frame->OnClose();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_EQ(TestDoc::s_deleteContents, 2);
}

TEST_F(DocumentTest, RecentFilesAreKeptInTheProfileAndOfferedInTheMenu) {
    for (const char* name : {"1.doc1", "2.doc1", "3.doc1", "4.doc1", "5.doc1"}) {
        ASSERT_NE(Open("data", name), nullptr);
        m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_CLOSE), 0), 0);
    }
    ASSERT_EQ(m_app->GetRecentFiles().size(), 4u);
    EXPECT_EQ(m_app->GetRecentFiles().front(), PathOf("5.doc1"));
    m_app->ExitInstance(); // saves the list

    TestApp second;
    second.SetCommandLine({"testapp"});
    second.InitApplication();
    second.SetRegistryKey("testco\\Test\\1.0");
    second.LoadStdProfileSettings(4);
    ASSERT_EQ(second.GetRecentFiles().size(), 4u);
    EXPECT_EQ(second.GetRecentFiles().back(), PathOf("2.doc1"));
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/testco/Test.conf"));
}

TEST_F(DocumentTest, RecentFileMenuOpensAndForgetsMissingFiles) {
    ASSERT_NE(Open("data", "keep.doc1"), nullptr);
    ASSERT_NE(Open("data", "gone.doc1"), nullptr);
    m_app->CloseAllDocuments(FALSE);
    QFile::remove(QString::fromStdString(PathOf("gone.doc1")));

    QAction* placeholder = m_frame->FindMenuAction(ID_FILE_MRU_FILE1);
    ASSERT_NE(placeholder, nullptr);
    auto* menu = qobject_cast<QMenu*>(placeholder->associatedObjects().value(0));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList texts;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    EXPECT_TRUE(texts.contains("&1 " + QString::fromStdString(PathOf("gone.doc1"))));
    EXPECT_TRUE(texts.contains("&2 " + QString::fromStdString(PathOf("keep.doc1"))));
    EXPECT_FALSE(placeholder->isVisible());

    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_MRU_FILE1), 0), 0); // gone: forgotten
    ASSERT_EQ(m_app->GetRecentFiles().size(), 1u);
    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_MRU_FILE1), 0), 0); // keep: opened
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(DocumentTest, FileOpenAsksForTheFileAndOpensIt) {
    Open("data", "asked.doc1");
    m_app->CloseAllDocuments(FALSE);
    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_OPEN), 0), 0); // cancelled
    EXPECT_EQ(WindowCount(), 0);
    m_app->m_prompt = PathOf("asked.doc1");
    m_frame->OnCommand(MAKEWPARAM(WORD(ID_FILE_OPEN), 0), 0);
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(DocumentTest, DroppedFilesOpenEachAsADocument) {
    m_frame->DragAcceptFiles(TRUE);
    EXPECT_TRUE(m_frame->GetSafeHwnd()->acceptDrops());
    Open("data", "one.doc1");
    Open("data", "two.doc1");
    m_app->CloseAllDocuments(FALSE);
    m_frame->OnDropFiles({PathOf("one.doc1"), PathOf("two.doc1")});
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(TestDoc::s_live, 2);
}

} // namespace
} // namespace testapp
