// The document template's open and close sequences, windows on one
// document, activation, the recent-file list and dropped files.
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "stored_settings.h"
#include "test_app.h"

namespace testapp {
namespace {

// Works on the main frame, application and message box recorder of FrameworkTest, and adds ways to
// reach the active window and its document.
class DocumentTest : public FrameworkTest {
protected:
    QMdiSubWindow* ActiveChild() const { return m_frame->MDIGetActive(); }
    // Gives null when there is no window or when its widget is not a CView.
    CDocument* DocOf(QMdiSubWindow* frame) const {
        auto* view = frame ? dynamic_cast<CView*>(frame->widget()) : nullptr;
        return view ? view->GetDocument() : nullptr;
    }
    // Sends the command straight down the frame's current route. The null status means that it is
    // carried out, not asked whether it is enabled.
    void Command(UINT id) { RouteCommand(m_frame->CommandRoute(), id, nullptr); }
};

TEST_F(DocumentTest, OpenMakesOneLargeActiveWindow) {
    CDocument* doc = Open("data", "walk.doc1");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(WindowCount(), 1);
    ASSERT_NE(ActiveChild(), nullptr);
    EXPECT_EQ(m_frame->GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetTitle(), "walk.doc1");
    EXPECT_EQ(doc->GetPathName(), PathOf("walk.doc1"));
    EXPECT_EQ(m_frame->windowTitle(), "testapp - walk.doc1");
    EXPECT_EQ(m_app->GetRecentFiles().front(), PathOf("walk.doc1"));
    ASSERT_EQ(TestView::s_activations.size(), 1u);
    EXPECT_TRUE(TestView::s_activations[0].second);
    // Most of the client area, not a widget's small size hint.
    const QSize area = m_frame->GetMdiArea()->viewport()->size();
    const QSize window = ActiveChild()->size();
    EXPECT_GT(window.width(), area.width() / 2);
    EXPECT_GT(window.height(), area.height() / 2);
    EXPECT_LE(window.width(), area.width());
}

TEST_F(DocumentTest, FailedOpenMakesNoWindowAndShowsNothing) {
    // Two opens fail in this test, each after a document was made, which is why DeleteContents is
    // counted twice below.
    EXPECT_EQ(Open("fail", "bad.doc1"), nullptr);
    EXPECT_EQ(m_app->OpenDocumentFile(PathOf("missing.doc1").c_str()), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_live, 0);           // discarded
    EXPECT_EQ(TestDoc::s_deleteContents, 2); // through the close sequence
    EXPECT_TRUE(m_boxes->boxes().empty());
    EXPECT_TRUE(m_app->GetRecentFiles().empty());
    EXPECT_TRUE(TestView::s_activations.empty());
    EXPECT_EQ(m_frame->GetActiveView(), nullptr);
}

TEST_F(DocumentTest, CloseDestroysWindowsThenDeletesContentsAndDocument) {
    ASSERT_NE(Open("data"), nullptr);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_deleteContents, 1);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_EQ(m_frame->GetActiveView(), nullptr);
    EXPECT_EQ(m_frame->windowTitle(), "testapp");
    EXPECT_TRUE(m_boxes->boxes().empty()); // nothing asks to save
}

TEST_F(DocumentTest, NewWindowSharesTheDocumentUntilItsLastWindowCloses) {
    CDocument* doc = Open("data");
    ASSERT_NE(doc, nullptr);
    doc->m_pDocTemplate->CreateNewFrame(doc);
    ASSERT_EQ(WindowCount(), 2);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    QMdiSubWindow* second = ActiveChild();
    EXPECT_EQ(DocOf(second), doc);
    // The number is shown only while the document has several windows; with one left, the title is
    // the plain name again.
    EXPECT_EQ(second->windowTitle(), "a.doc1:2");

    // Deleting the window closes it at once, without waiting for an event loop. The document
    // stays, because the first window still shows it.
    delete second;
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(TestDoc::s_live, 1);
    ASSERT_NE(ActiveChild(), nullptr);
    EXPECT_EQ(ActiveChild()->windowTitle(), "a.doc1");

    // The last window takes the document with it, so doc must not be used after this.
    delete ActiveChild();
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_EQ(TestDoc::s_deleteContents, 1);
}

TEST_F(DocumentTest, OpeningAnOpenFileActivatesItsWindow) {
    CDocument* first = Open("data", "one.doc1");
    // Leaves the second document active, so that the return to the first one can be seen.
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    // The same document comes back and the window count stays at two: the file is not loaded
    // again.
    EXPECT_EQ(m_app->OpenDocumentFile(PathOf("one.doc1").c_str()), first);
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(DocOf(ActiveChild()), first);
}

TEST_F(DocumentTest, ActivationTellsTheOldViewFirstWhileItIsStillActive) {
    ASSERT_NE(Open("data", "one.doc1"), nullptr);
    QMdiSubWindow* one = ActiveChild();
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    QMdiSubWindow* two = ActiveChild();
    // Drops the entries made by the two opens, so that indexes 0 and 1 below belong to the switch
    // alone.
    TestView::s_activations.clear();

    m_frame->GetMdiArea()->setActiveSubWindow(one);
    ASSERT_EQ(TestView::s_activations.size(), 2u);
    // The view losing activation is told first, then the one gaining it.
    EXPECT_EQ(TestView::s_activations[0].first, two->widget());
    EXPECT_FALSE(TestView::s_activations[0].second);
    EXPECT_EQ(TestView::s_activations[1].first, one->widget());
    EXPECT_TRUE(TestView::s_activations[1].second);
    EXPECT_EQ(m_frame->MDIGetActive(), one);
    EXPECT_EQ(m_frame->windowTitle(), "testapp - one.doc1");
}

TEST_F(DocumentTest, CloseBoxesCloseOnceTheEventIsOver) {
    ASSERT_NE(Open("data", "one.doc1"), nullptr);
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    ActiveChild()->close();
    // close() leaves the deletion to a deferred event. No event loop runs in the test, so that
    // event is delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(TestDoc::s_live, 1);
    m_frame->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The application's pointer becomes null when the frame is deleted.
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(TestDoc::s_live, 0);
}

TEST_F(DocumentTest, ClosingTheMainFrameClosesEveryDocument) {
    ASSERT_NE(Open("data", "one.doc1"), nullptr);
    ASSERT_NE(Open("data", "two.doc1"), nullptr);
    m_frame->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(TestDoc::s_live, 0);
    // One call for each document, so neither is skipped nor emptied twice.
    EXPECT_EQ(TestDoc::s_deleteContents, 2);
}

TEST_F(DocumentTest, RecentFilesAreKeptInTheProfileAndOfferedInTheMenu) {
    // One file more than the list holds: 1.doc1 drops out, leaving 5, 4, 3, 2 with the newest
    // first.
    for (const char* name : {"1.doc1", "2.doc1", "3.doc1", "4.doc1", "5.doc1"}) {
        ASSERT_NE(Open("data", name), nullptr);
        Command(ID_FILE_CLOSE);
    }
    ASSERT_EQ(m_app->GetRecentFiles().size(), 4u);
    EXPECT_EQ(m_app->GetRecentFiles().front(), PathOf("5.doc1"));
    m_app->ExitInstance(); // saves the list

    // Stands for the next run of the program, which must find what ExitInstance stored. The
    // registry key is set before loading because it decides where the list is read from.
    TestApp second;
    second.SetCommandLine({"testapp"});
    second.InitApplication();
    second.SetRegistryKey("testco\\Test\\1.0");
    second.LoadStdProfileSettings(4);
    ASSERT_EQ(second.GetRecentFiles().size(), 4u);
    EXPECT_EQ(second.GetRecentFiles().back(), PathOf("2.doc1"));
    // The first two parts of the registry key choose the settings; the rest, 1.0, and the
    // application name lead the path inside them. File1 is the newest entry.
    EXPECT_EQ(StoredSettings("testco", "Test")->value("1.0/testapp/Recent File List/File1"),
              QString::fromStdString(PathOf("5.doc1")));
}

TEST_F(DocumentTest, RecentFileCommandsOpenAndForgetMissingFiles) {
    ASSERT_NE(Open("data", "keep.doc1"), nullptr);
    ASSERT_NE(Open("data", "gone.doc1"), nullptr);
    // Closing documents does not touch the list: gone.doc1, opened last, is first and keep.doc1
    // second.
    m_app->CloseAllDocuments(false);
    QFile::remove(QString::fromStdString(PathOf("gone.doc1")));
    // The commands count from the first entry, so + 1 is keep.doc1, and + 2 has no entry and is
    // disabled.
    EXPECT_TRUE(m_frame->CommandState(ID_FILE_MRU_FILE1 + 1).m_bEnabled);
    EXPECT_FALSE(m_frame->CommandState(ID_FILE_MRU_FILE1 + 2).m_bEnabled);
    Command(ID_FILE_MRU_FILE1); // gone: forgotten
    // Forgetting the missing file moves keep.doc1 up to first place, so the same command now
    // reaches it.
    ASSERT_EQ(m_app->GetRecentFiles().size(), 1u);
    Command(ID_FILE_MRU_FILE1); // keep: opened
    EXPECT_EQ(WindowCount(), 1);
}

} // namespace
} // namespace testapp
