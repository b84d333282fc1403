// The selection bar driving the active document: the View and Cycle edits,
// the "max" labels, activation of document windows, dropped files.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/child_frame.h"
#include "app_fixture.h"

namespace apptest {
namespace {

// Exercises the selection bar from the outside: a test opens packed sprites, types into the View
// or Cycle edit, and then compares the number kept in the document, the text left in the edit and
// the picture on screen. Numbers are clamped to the document's own range, while the typed text
// stays as it was. Later tests change which window is active, or close the last one, and check
// that the bar follows without mixing the documents' values. The last two bring files in, one by a
// drop and one with contents that are no sprite.
struct EditCase {
    const char* text;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in EditCase's namespace; a
// failing case then prints as "9" -> 7 instead of raw bytes.
void PrintTo(const EditCase& edit, std::ostream* out) {
    *out << '"' << edit.text << "\" -> " << edit.expected;
}

class ViewEditTest : public AppTest, public ::testing::WithParamInterface<EditCase> {};

// Each text shows its view at once (clamped into 0..7); the edit keeps the text.
TEST_P(ViewEditTest, ShowsTheTypedViewAtOnce) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "views.tyx"));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    // Taken before anything is typed, as the reference picture of view 0.
    const QImage viewZero = OnScreen(view);
    Type(IDC_VIEW, GetParam().text);
    EXPECT_EQ(doc->m_nCurView, GetParam().expected);
    EXPECT_EQ(Text(IDC_VIEW), GetParam().text);
    const QImage shown = OnScreen(view);
    EXPECT_EQ(shown, Expected(view));
    // The picture must change exactly when the view does. This also guards the check above, which
    // could pass if both pictures ignored the view.
    EXPECT_EQ(shown == viewZero, GetParam().expected == 0);
}

// Besides plain numbers and both ends of the range, the cases cover leading digits before other
// text ("3x"), a leading blank, text without a number, and a value too large for 32 bits, which
// must still end at 7.
INSTANTIATE_TEST_SUITE_P(Texts, ViewEditTest,
                         ::testing::Values(EditCase{"2", 2}, EditCase{"9", 7}, EditCase{"-4", 0},
                                           EditCase{"", 0}, EditCase{"abc", 0}, EditCase{"3x", 3},
                                           EditCase{" 5", 5}, EditCase{"99999999999", 7}));

TEST_F(AppTest, EveryKeyInTheViewEditCounts) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "keys.tyx"));
    ASSERT_NE(doc, nullptr);
    Type(IDC_VIEW, "1");
    EXPECT_EQ(doc->m_nCurView, 1);
    // The key is added to the "1" already there, so the edit reads 12, which is clamped to view 7;
    // replacing the text would give view 2.
    PressKeys(IDC_VIEW, "2");
    EXPECT_EQ(Text(IDC_VIEW), "12");
    EXPECT_EQ(doc->m_nCurView, 7);
    EXPECT_EQ(OnScreen(ActiveView()), Expected(ActiveView()));
    Type(IDC_VIEW, "");
    EXPECT_EQ(doc->m_nCurView, 0);
}

TEST_F(AppTest, CycleEditPicksTheCycleWithinTheDocumentsCycles) {
    // Eight views and six cycles give the highest indexes 7 and 5 shown in the labels.
    CTyxDoc* doc = Open(Pack(Sprite{8, 6, 60, 20}, "cycles.tyx"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Text(IDC_VIEW_MAX), "max 7");
    EXPECT_EQ(Text(IDC_CYCLE_MAX), "max 5");
    // "6" is the first value past the last cycle, so it tests the clamp right at its edge.
    for (const EditCase& edit : {EditCase{"3", 3}, EditCase{"6", 5}, EditCase{"-1", 0}}) {
        Type(IDC_CYCLE, edit.text);
        EXPECT_EQ(doc->m_nCurCycle, edit.expected) << edit.text;
        EXPECT_EQ(OnScreen(ActiveView()), Expected(ActiveView())) << edit.text;
    }
    EXPECT_EQ(doc->m_nCurView, 0) << "the view is left alone";
}

TEST_F(AppTest, OneCycleOneViewSelectsZeroWhateverIsTyped) {
    CTyxDoc* doc = Open(Pack(Sprite{1, 1, 20, 20}, "single.tyx"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Text(IDC_VIEW_MAX), "max 0");
    EXPECT_EQ(Text(IDC_CYCLE_MAX), "max 0");
    // With one view and one cycle the range is 0..0, so values above it, below it and without a
    // number all end at 0.
    for (const char* text : {"1", "7", "-3", "x"}) {
        Type(IDC_CYCLE, text);
        Type(IDC_VIEW, text);
        EXPECT_EQ(doc->m_nCurCycle, 0) << text;
        EXPECT_EQ(doc->m_nCurView, 0) << text;
    }
}

// The bar shows the active window's document; activating a window stores
// its own values back unchanged.
TEST_F(AppTest, SwitchingWindowsShowsTheActiveDocument) {
    CTyxDoc* first = Open(Pack(Sprite{8, 4, 48, 24}, "first.tyx"));
    ASSERT_NE(first, nullptr);
    // Remembered now, because opening the second sprite makes its window the active one.
    QMdiSubWindow* firstWindow = m_frame->MDIGetActive();
    Type(IDC_VIEW, "3");
    Type(IDC_CYCLE, "2");
    // Set directly in the document, so the colour can reach the well only when the bar reads the
    // document again on activation.
    first->m_colors[1] = RGB(200, 10, 10);

    CTyxDoc* second = Open(Pack(Sprite{1, 1, 20, 20}, "second.tyx"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(IDC_VIEW_MAX), "max 0");
    EXPECT_EQ(Text(IDC_CYCLE_MAX), "max 0");
    EXPECT_EQ(Text(IDC_VIEW), "0");
    EXPECT_EQ(Text(IDC_CYCLE), "0");
    EXPECT_EQ(m_frame->m_wndWells[1]->GetColor(), RGB(0, 0, 0));

    m_frame->GetMdiArea()->setActiveSubWindow(firstWindow);
    // Lets the activation and what follows from it finish before the bar is read.
    QApplication::processEvents();
    EXPECT_EQ(ActiveDoc(), first);
    EXPECT_EQ(Text(IDC_VIEW_MAX), "max 7");
    EXPECT_EQ(Text(IDC_CYCLE_MAX), "max 3");
    EXPECT_EQ(Text(IDC_VIEW), "3");
    EXPECT_EQ(Text(IDC_CYCLE), "2");
    EXPECT_EQ(m_frame->m_wndWells[1]->GetColor(), RGB(200, 10, 10));
    // Filling the edits for one document must not write into the other: first keeps 3 and 2, and
    // second stays at view 0.
    EXPECT_EQ(first->m_nCurView, 3);
    EXPECT_EQ(first->m_nCurCycle, 2);
    EXPECT_EQ(second->m_nCurView, 0);
    EXPECT_EQ(OnScreen(ActiveView()), Expected(ActiveView()));
}

// With no document window open the edits change nothing; once the last
// window closes, the bar no longer shows that document's values.
TEST_F(AppTest, EditsWithoutADocumentWindowChangeNothing) {
    CTyxDoc* doc = Open(Pack(Sprite{}, "closing.tyx"));
    ASSERT_NE(doc, nullptr);
    Type(IDC_VIEW, "4");
    doc->OnCloseDocument();
    QApplication::processEvents();
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(Text(IDC_VIEW), "");
    EXPECT_EQ(Text(IDC_VIEW_MAX), "");
    // Sets the text without key presses; one value is a usable number and one is not, and neither
    // may bring up a message while there is no document.
    Edit(IDC_VIEW)->setText("6");
    Edit(IDC_CYCLE)->setText("abc");
    EXPECT_TRUE(m_boxes->boxes().empty());
}

// The caller owns the returned object.
QMimeData* FileList(const std::vector<std::string>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data->setUrls(urls);
    return data;
}

TEST_F(AppTest, FilesDroppedOnTheFrameOpenAsDocuments) {
    const std::vector<std::string> paths = {Pack(Sprite{}, "drop1.tyx"),
                                            Pack(Sprite{1, 2, 20, 10}, "drop2.tyx")};
    QWidget* target = m_frame;
    // Owned by the test until its end, because both events keep only a pointer to the data.
    std::unique_ptr<QMimeData> data(FileList(paths));
    const QPoint middle = target->rect().center();
    // A drop follows only an accepted enter, so the test sends both in that order, as a real drag
    // would.
    QDragEnterEvent enter(middle, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();

    ASSERT_EQ(WindowCount(), 2);
    std::vector<std::string> opened;
    for (QMdiSubWindow* child : m_frame->GetMdiArea()->subWindowList()) {
        EXPECT_NE(dynamic_cast<CChildFrame*>(child), nullptr);
        opened.push_back(dynamic_cast<CView*>(child->widget())->GetDocument()->GetPathName().str());
    }
    // The order of the window list does not matter here; the expected paths are already sorted,
    // drop1 before drop2.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, paths);
    // The second sprite has two cycles, hence "max 1".
    EXPECT_EQ(Text(IDC_CYCLE_MAX), "max 1") << "the last dropped file is the active one";
}

// Opening must fail quietly: the caller gets a null document, and neither a window nor a message
// box is left behind.
TEST_F(AppTest, AFileThatIsNotASpriteOpensNoWindowAndNoMessage) {
    const std::string junk = m_dir->file("junk.tyx");
    fixtures::WriteFileBytes(junk, {'n', 'o', 't', ' ', 'a', ' ', 't', 'y', 'x'});
    EXPECT_EQ(Open(junk), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

} // namespace
} // namespace apptest
