// Repaints after a step or a playback tick: the window recomposes and paints
// only what changed, and what it then shows on screen is pixel for pixel
// what a window painting everything anew shows.
#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include "tests/viewer/fake_clock.h"
#include "viewer/view_overlay.h"
#include "viewer_fixture.h"

namespace viewertest {
namespace {

// What the window shows: its pixels in the window system's buffer.
QImage OnScreen(CTyxView* view) {
    QWidget* window = view->window();
    const QPoint at = view->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A full recompose: a new window on the same document, same size and
// options, painted whole.
QImage Recomposed(CTyxView* view) {
    CTyxView fresh;
    fresh.m_pDocument = view->m_pDocument;
    fresh.setFont(view->font());
    fresh.resize(view->size());
    ViewOptions options = view->Options();
    options.playing = false;
    fresh.SetOptions(options);
    const QImage image = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    fresh.m_pDocument = nullptr;
    return image;
}

// The paint regions a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // What was painted since the last call.
    QRegion Take() {
        QApplication::processEvents();
        return std::exchange(m_painted, QRegion());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion m_painted;
};

// Eight views of different frame sizes (20 x 24 to 27 x 31), three cycles.
SpriteRecipe EightSizes() {
    SpriteRecipe recipe;
    recipe.views = 8;
    recipe.cycles = 3;
    recipe.width = [](int view) { return 60 + 3 * view; };
    recipe.height = [](int view) { return 24 + view; };
    recipe.code = [](int view, int x, int y) { return uint8_t((x + 2 * y + view) % 16); };
    return recipe;
}

// Pixels of the picture area that differ between the screen and a full recompose.
int WrongPixels(CTyxView* view) {
    const QRect area = view->PictureArea();
    const QImage shown = OnScreen(view).copy(area), expected = Recomposed(view).copy(area);
    if (shown.size() != expected.size())
        return -1;
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            wrong += shown.pixel(x, y) != expected.pixel(x, y);
    return wrong;
}

// The current frame's rectangle on screen.
QRect FrameOnScreen(CTyxView* view) {
    const CTyxDoc& doc = *view->GetDocument();
    const QRect area = view->PictureArea();
    return PictureOnScreenOf(doc, view->Options(), area, doc.m_nCurView, doc.m_nCurCycle).frame &
           area;
}

struct Look {
    const char* name;
    bool allViews;
    ZoomFactor zoom;
    ViewMode mode;
    ViewBackground background;
    bool tileAnchor;
};

void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name;
}

class RepaintTest : public ViewerTest, public ::testing::WithParamInterface<Look> {};

TEST_P(RepaintTest, StepsPaintOnlyWhatChangedAndShowAFullRecompose) {
    const Look& look = GetParam();
    CTyxDoc* doc = Open(Pack(EightSizes()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 260, 190);
    ViewOptions options = view->Options();
    options.allViews = look.allViews;
    options.zoom = look.zoom;
    options.mode = look.mode;
    options.background = look.background;
    options.showTileAnchor = look.tileAnchor;
    view->SetOptions(options);
    PaintRecorder painted(view);
    view->repaint();
    ASSERT_EQ(painted.Take(), QRegion(view->rect()));
    ASSERT_EQ(WrongPixels(view), 0);
    // Cycle steps keep the frame where it is: only its rectangle is painted.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_End}) {
        const QRect before = FrameOnScreen(view);
        QTest::keyClick(view, key);
        const QRegion region = painted.Take();
        EXPECT_EQ(WrongPixels(view), 0) << look.name << " cycle " << doc->m_nCurCycle;
        EXPECT_FALSE(region.isEmpty());
        if (look.allViews)
            EXPECT_LT(region.boundingRect().height() * region.boundingRect().width(),
                      view->width() * view->height());
        else
            EXPECT_EQ(region, QRegion(before | FrameOnScreen(view))) << look.name;
    }
    // View steps move and resize the frame (and the highlighted label).
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp}) {
        QTest::keyClick(view, key);
        painted.Take();
        EXPECT_EQ(WrongPixels(view), 0) << look.name << " view " << doc->m_nCurView;
    }
    // A new zoom keeps the backdrop; a new background makes it anew.
    view->ZoomIn();
    painted.Take();
    EXPECT_EQ(WrongPixels(view), 0) << look.name << " zoomed in";
    options = view->Options();
    options.background = ViewBackground::Solid;
    options.backgroundColor = RGB(10, 200, 30);
    view->SetOptions(options);
    painted.Take();
    EXPECT_EQ(WrongPixels(view), 0) << look.name << " solid";
}

INSTANTIATE_TEST_SUITE_P(
    Looks, RepaintTest,
    ::testing::Values(
        Look{"plain", false, {1, 1}, ViewMode::Normal, ViewBackground::Grid, false},
        Look{"zoomed", false, {3, 1}, ViewMode::Normal, ViewBackground::Grid, false},
        Look{"inspector",
             false,
             {2, 1},
             ViewMode::MaskInspector,
             ViewBackground::Checkerboard,
             true},
        Look{"image only", false, {4, 1}, ViewMode::ImageOnly, ViewBackground::Solid, true},
        Look{"all views", true, {2, 1}, ViewMode::Normal, ViewBackground::Grid, false},
        Look{"all views, inspector",
             true,
             {1, 1},
             ViewMode::MaskInspector,
             ViewBackground::Checkerboard,
             true}),
    [](const ::testing::TestParamInfo<Look>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(ViewerTest, PlaybackTicksPaintTheFrameAloneAndMatchAFullRecompose) {
    CTyxDoc* doc = Open(Pack(EightSizes()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 240, 180);
    FakeClock clock;
    clock.now = kNanosPerSecond;
    view->SetPlaybackClock(&clock);
    view->ZoomIn();
    view->TogglePlay();
    PaintRecorder painted(view);
    painted.Take();
    for (int tick = 0; tick < 5; ++tick) {
        clock.now += kNanosPerSecond / 10;
        view->AdvancePlayback();
        EXPECT_EQ(doc->m_nCurCycle, (tick + 1) % 3);
        EXPECT_EQ(painted.Take(), QRegion(FrameOnScreen(view)));
        EXPECT_EQ(WrongPixels(view), 0) << "tick " << tick;
    }
    view->StopPlaying();
    view->SetPlaybackClock(nullptr);
}

// A frame that no longer fits, or a view without its mask, shows the error
// picture; back on a frame that fits, the whole picture comes back.
TEST_F(ViewerTest, StepsIntoAndOutOfTheErrorPicturesRepaintItWhole) {
    SpriteRecipe recipe = EightSizes();
    recipe.width = [](int view) { return view == 2 ? 600 : 60; };
    recipe.maskReadable = [](int view) { return view != 4; };
    CTyxDoc* doc = Open(Pack(recipe));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 150, 100);
    view->repaint();
    PaintRecorder painted(view);
    ASSERT_EQ(doc->m_hMask[4], nullptr);
    for (int step = 0; step < 5; ++step) { // views 1, 2 (too small), 3, 4 (no mask), 5
        QTest::keyClick(view, Qt::Key_Down);
        const QRegion region = painted.Take();
        EXPECT_EQ(region == QRegion(view->rect()), doc->m_nCurView != 1) << doc->m_nCurView;
        EXPECT_EQ(WrongPixels(view), 0) << "view " << doc->m_nCurView;
    }
}

// The window hands Qt 32-bit pixels it widened itself; they must be the ones
// Qt makes from the same RGB565 pixels, for every pixel there is.
TEST(WindowPicturePixels, WidenRgb565ExactlyAsQtDoes) {
    QImage all(256, 256, QImage::Format_RGB16);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            reinterpret_cast<uint16_t*>(all.scanLine(y))[x] = uint16_t(y << 8 | x);
    const QImage widened = all.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            wrong += Rgb565To32(uint16_t(y << 8 | x)) != widened.pixel(x, y);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace viewertest
