// The window's own ways of showing a sprite, driven as a user drives them
// (wheel, keys, clicks) and checked pixel by pixel: zoom over the unzoomed
// grid, Fit, scrolling, stepping, playback on a clock the test controls,
// and all views at once.
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cstring>

#include "tests/viewer/fake_clock.h"
#include "viewer/compose/background_grid.h"
#include "viewer/frame_picture.h"
#include "viewer/view_overlay.h"
#include "viewer_fixture.h"

namespace viewertest {
namespace {

QImage Grab(CTyxView* view) {
    return view->grab().toImage().convertToFormat(QImage::Format_RGB16);
}

uint16_t At(const QImage& image, int x, int y) {
    return reinterpret_cast<const uint16_t*>(image.constScanLine(y))[x];
}

// Pixel (x, y from the top) of frame `cycle` of the current view, as decoded.
uint16_t FramePixel(const CTyxDoc& doc, int cycle, int x, int y) {
    const int v = doc.m_nCurView;
    const int fw = doc.m_nWidth[v] / doc.m_nCycles;
    // Rows are stored bottom up: row 0 from the top is the last one in memory.
    const uint8_t* row = doc.m_pImageBits[v] + (doc.m_nHeight[v] - 1 - y) * doc.m_nStride[v];
    uint16_t p;
    // With frames 20 wide, cycle 2 and x 5 give strip pixel 45, byte 90. Copied as bytes, since a
    // byte pointer carries no promise of alignment for 16-bit reads.
    std::memcpy(&p, row + 2 * (fw * cycle + x), 2);
    return p;
}

// The width is that of the whole strip: Opaque(60, 20, 3, 8) makes frames 20 wide. Code 15
// everywhere lets the tests expect the decoded pixels unchanged on screen.
SpriteRecipe Opaque(int width, int height, int cycles = 1, int views = 1) {
    SpriteRecipe recipe;
    recipe.views = views;
    recipe.cycles = cycles;
    recipe.width = [=](int) { return width; };
    recipe.height = [=](int) { return height; };
    recipe.code = [](int, int, int) { return uint8_t(15); };
    return recipe;
}

// Angle deltas are in eighths of a degree, 120 being one notch of a common wheel. The event is
// delivered synchronously; processing events afterwards lets the updates it posted take effect.
void Wheel(QWidget* widget, QPoint at, int dy, Qt::KeyboardModifiers modifiers, int dx = 0) {
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(dx, dy),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
}

// Every pixel of `shown`: inside `frame` the frame pixel under it at `scale`
// (frame pixel = (screen - frame corner) x down / up), elsewhere the backdrop.
void ExpectFrameOverBackdrop(const CTyxDoc& doc, const QImage& shown, QRect frame,
                             ZoomFactor zoom) {
    // Made for the whole image with no zoom, so a grid that scaled with the frame would count as
    // wrong.
    Surface565 backdrop;
    ASSERT_TRUE(backdrop.Create(shown.width(), shown.height()));
    FillBackgroundAndGrid(backdrop);
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // Multiplying before dividing keeps the integer mapping exact. With the frame corner
            // at 0, screen x 5 reads frame pixel 5 * 1 / 2 = 2 at {2, 1} and 5 * 3 / 1 = 15 at {1,
            // 3}.
            const uint16_t expected =
                frame.contains(x, y)
                    ? FramePixel(doc, doc.m_nCurCycle, (x - frame.left()) * zoom.down / zoom.up,
                                 (y - frame.top()) * zoom.down / zoom.up)
                    : backdrop.PixelFromTop(x, y);
            wrong += At(shown, x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ViewerTest, CtrlWheelDoublesEachPixelOverTheSameGrid) {
    CTyxDoc* doc = Open(Pack(Opaque(30, 20)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    // The odd width leaves 41 spare columns, so centring has to round: 20 on the left, 21 on the
    // right.
    SetClientSize(view, 101, 80);
    Wheel(view, QPoint(50, 40), 120, Qt::ControlModifier);
    EXPECT_EQ(view->ShownZoom(), (ZoomFactor{2, 1}));
    // 60 x 40 centred: (101 - 60) / 2 = 20, (80 - 40) / 2 = 20.
    ExpectFrameOverBackdrop(*doc, Grab(view), QRect(20, 20, 60, 40), {2, 1});
    Wheel(view, QPoint(50, 40), -120, Qt::ControlModifier);
    EXPECT_EQ(view->ShownZoom(), ZoomFactor{});
}

TEST_F(ViewerTest, FitShowsAFrameLargerThanTheWindowWhole) {
    CTyxDoc* doc = Open(Pack(Opaque(300, 200)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 120, 90);
    EXPECT_TRUE(m_boxes->boxes().empty());
    view->ZoomFit();
    QApplication::processEvents();
    // At 1/2 the frame would still be 150 wide; 1/3 gives 300 / 3 = 100 by 200 / 3 = 66, cut down.
    EXPECT_EQ(view->ShownZoom(), (ZoomFactor{1, 3}));
    // 100 x 66 centred in 120 x 90.
    ExpectFrameOverBackdrop(*doc, Grab(view), QRect(10, 12, 100, 66), {1, 3});
    // A small frame fits at the largest integer zoom.
    SetClientSize(view, 700, 500);
    // Fit stays in force across the resize: 700 / 300 and 500 / 200 both allow 2x, while 3x would
    // need 900 x 600.
    EXPECT_EQ(view->ShownZoom(), (ZoomFactor{2, 1}));
}

TEST_F(ViewerTest, ScrollingRevealsTheColumnsAndRowsItReaches) {
    CTyxDoc* doc = Open(Pack(Opaque(120, 90)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 200, 150);
    // Zooming holds the point under the pointer still, so starting at the corner should leave both
    // scroll offsets at 0.
    for (int i = 0; i < 3; ++i)
        Wheel(view, QPoint(0, 0), 120, Qt::ControlModifier); // 4x around the top-left corner
    ASSERT_EQ(view->ShownZoom(), (ZoomFactor{4, 1}));
    const QRect area = view->PictureArea();
    ASSERT_LT(area.width(), 200); // the bars take their room
    const QList<QScrollBar*> bars = view->findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    for (QScrollBar* bar : bars)
        EXPECT_TRUE(bar->isVisible());
    // The top-left corner stayed on frame pixel (0, 0).
    EXPECT_EQ(view->Options().scrollX, 0);
    EXPECT_EQ(view->Options().scrollY, 0);
    Wheel(view, QPoint(10, 10), -120, Qt::ShiftModifier); // one notch to the right
    Wheel(view, QPoint(10, 10), -120, Qt::NoModifier);    // and down
    const int sx = view->Options().scrollX, sy = view->Options().scrollY;
    EXPECT_GT(sx, 0);
    EXPECT_GT(sy, 0);
    const QImage shown = Grab(view).copy(area);
    // The frame starts left of and above the area, so area pixel (0, 0) shows frame pixel (sx / 4,
    // sy / 4). The 120 x 90 frame at 4x is 480 x 360.
    ExpectFrameOverBackdrop(*doc, shown, QRect(-sx, -sy, 480, 360), {4, 1});
    // Scrolled to the far end, the last frame column touches the bar.
    view->findChildren<QScrollBar*>()[0]->setValue(1 << 20);
    QApplication::processEvents();
    // The bar clamps the oversized value to its maximum, which is the frame's 480 columns less the
    // width that is visible.
    EXPECT_EQ(view->Options().scrollX, 480 - area.width());
}

TEST_F(ViewerTest, AtOneTimesAFrameLargerThanTheWindowStillSaysSo) {
    CTyxDoc* doc = Open(Pack(Opaque(300, 200)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 120, 90);
    const QImage tooSmall = Grab(view);
    EXPECT_EQ(At(tooSmall, 119, 89), 0); // the black error picture
    for (QScrollBar* bar : view->findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->isVisible());
}

TEST_F(ViewerTest, StepKeysWrapThroughCyclesAndViews) {
    CTyxDoc* doc = Open(Pack(Opaque(60, 20, 3, 8)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    struct Step {
        Qt::Key key;
        int view, cycle;
    } const steps[] = {
        {Qt::Key_Left, 0, 2}, {Qt::Key_Right, 0, 0},    {Qt::Key_Right, 0, 1},
        {Qt::Key_End, 0, 2},  {Qt::Key_Home, 0, 0},     {Qt::Key_Up, 7, 0},
        {Qt::Key_Down, 0, 0}, {Qt::Key_PageDown, 1, 0}, {Qt::Key_PageUp, 0, 0},
    };
    // The steps build on each other from view 0, cycle 0: Left wraps to the last cycle, 2, and Up
    // from view 0 to view 7. Reordering the rows would change the expected values.
    for (const Step& step : steps) {
        QTest::keyClick(view, step.key);
        EXPECT_EQ(doc->m_nCurView, step.view) << step.key;
        EXPECT_EQ(doc->m_nCurCycle, step.cycle) << step.key;
    }
}

class PlaybackTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        m_clock.now = 5 * kNanosPerSecond;
    }
    // The active view, playing on the test's clock.
    CTyxView* PlayingView() {
        CTyxView* view = ActiveView();
        view->SetPlaybackClock(&m_clock);
        return view;
    }
    // The clock moves on and the timer fires.
    int CycleAfter(CTyxView* view, int64_t ms) {
        m_clock.now += ms * 1'000'000;
        view->AdvancePlayback();
        return view->GetDocument()->m_nCurCycle;
    }
    FakeClock m_clock;
};

TEST_F(PlaybackTest, FramesFollowTheClockAndSkipWhenLate) {
    CTyxDoc* doc = Open(Pack(Opaque(40, 10, 4)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = PlayingView();
    doc->m_nCurCycle = 1;
    view->TogglePlay(); // 10 fps: a frame every 100 ms, from cycle 1
    EXPECT_EQ(CycleAfter(view, 99), 1);
    EXPECT_EQ(CycleAfter(view, 1), 2);
    EXPECT_EQ(CycleAfter(view, 100), 3);
    EXPECT_EQ(CycleAfter(view, 100), 0); // loops
    EXPECT_EQ(CycleAfter(view, 250), 2); // 650 ms: frame 6, frames 5 skipped
    EXPECT_EQ(CycleAfter(view, 50), 3);  // 700 ms: still on the schedule
    view->SetFps(20);                    // restarts from the frame shown
    EXPECT_EQ(CycleAfter(view, 50), 0);
    view->TogglePlay();
    EXPECT_EQ(CycleAfter(view, 1000), 0); // paused
    EXPECT_FALSE(view->Options().playing);
}

TEST_F(PlaybackTest, PingPongTurnsAtBothEnds) {
    CTyxDoc* doc = Open(Pack(Opaque(40, 10, 4)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = PlayingView();
    ViewOptions options = view->Options();
    options.playback = PlaybackMode::PingPong;
    options.playing = true;
    view->SetOptions(options);
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i)
        shown.push_back(CycleAfter(view, 100));
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
    QTest::keyClick(view, Qt::Key_Left); // stepping stops playback
    EXPECT_FALSE(view->Options().playing);
    EXPECT_EQ(doc->m_nCurCycle, 1);
}

TEST_F(ViewerTest, AllViewsCellsAreEachViewsPictureAndAClickPicksOne) {
    SpriteRecipe recipe = Opaque(60, 20, 3, 8);
    recipe.width = [](int view) { return 60 + 3 * view; };
    recipe.code = [](int view, int x, int y) { return uint8_t((x + 2 * y + view) % 16); };
    CTyxDoc* doc = Open(Pack(recipe));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 400, 150);
    doc->m_nCurCycle = 2;
    view->ToggleAllViews();
    QApplication::processEvents();
    const std::vector<QRect> cells = view->CellRects();
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells[3].top(), cells[0].top()); // 4 x 2 in a wide window
    EXPECT_GT(cells[4].top(), cells[0].top());
    const QImage shown = Grab(view);
    for (int v = 0; v < 8; ++v) {
        const QRect picture = view->CellPicture(cells[v]);
        Surface565 expected;
        ASSERT_TRUE(expected.Create(picture.width(), picture.height()));
        // Composed straight from the document with default options and at cycle 2 for each view,
        // so the cells must all follow the shared cycle.
        ASSERT_EQ(ComposeFramePicture(*doc, v, 2, ViewOptions{}, expected), ComposeOutcome::Drawn);
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                wrong +=
                    At(shown, picture.left() + x, picture.top() + y) != expected.PixelFromTop(x, y);
        EXPECT_EQ(wrong, 0) << "view " << v;
    }
    QTest::mouseClick(view, Qt::LeftButton, {}, cells[5].center());
    EXPECT_EQ(doc->m_nCurView, 5);
    EXPECT_EQ(doc->m_nCurCycle, 2);
    EXPECT_FALSE(view->Options().allViews);
}

TEST_F(ViewerTest, PrintingIgnoresTheWindowsZoom) {
    CTyxDoc* doc = Open(Pack(Opaque(30, 20)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 80, 60);
    const QImage plain = Grab(view);
    view->ZoomIn();
    // The image is left unfilled, so equality also needs OnDraw to paint every pixel. It has the
    // format Grab returns, so the two compare directly.
    QImage picture(view->size(), QImage::Format_RGB16);
    QPainter painter(&picture);
    view->OnDraw(&painter);
    painter.end();
    EXPECT_EQ(picture, plain);
    // Shows that the zoom did change the window, so the match above is not trivial.
    EXPECT_NE(Grab(view), plain);
}

// The square between the two bars is the window's own face, not black nor
// what the picture left there.
TEST_F(ViewerTest, TheCornerBetweenTheScrollBarsIsPainted) {
    ASSERT_NE(Open(Pack(Opaque(120, 90))), nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 200, 150);
    EXPECT_TRUE(view->ScrollCorner().isEmpty()) << "no bars at 1x";
    for (int i = 0; i < 3; ++i)
        view->ZoomIn();
    QApplication::processEvents();
    const QRect corner = view->ScrollCorner();
    ASSERT_FALSE(corner.isEmpty());
    EXPECT_EQ(corner.bottomRight(), view->rect().bottomRight());
    const QImage shown = Grab(view).convertToFormat(QImage::Format_RGB32);
    const QRgb face = view->palette().window().color().rgb();
    QImage expected(1, 1, QImage::Format_RGB32);
    expected.fill(face);
    const QRgb want =
        expected.convertToFormat(QImage::Format_RGB16).convertToFormat(shown.format()).pixel(0, 0);
    for (QPoint p : {corner.topLeft(), corner.center(), corner.bottomRight()})
        EXPECT_EQ(shown.pixel(p), want) << p.x() << "," << p.y();
}

// The page shows what the window shows at 1x: its background and its
// image-only or inspector mode, never the onion skin nor all views.
TEST_F(ViewerTest, PrintingFollowsTheWindowsBackgroundAndMode) {
    CTyxDoc* doc = Open(Pack(Opaque(30, 20)));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 80, 60);
    auto printed = [view] {
        QImage picture(view->size(), QImage::Format_RGB16);
        QPainter painter(&picture);
        view->OnDraw(&painter);
        return picture;
    };
    for (ViewBackground background : {ViewBackground::Solid, ViewBackground::Checkerboard})
        for (ViewMode mode : {ViewMode::Normal, ViewMode::ImageOnly, ViewMode::MaskInspector}) {
            ViewOptions options;
            options.background = background;
            options.backgroundColor = 0x00204080;
            options.mode = mode;
            options.showLegend = false; // its text is set in the device's own font
            view->SetOptions(options);
            const QImage onScreen = Grab(view);
            options.onionSkin = true;
            options.zoom = ZoomFactor{2, 1};
            view->SetOptions(options);
            EXPECT_EQ(printed(), onScreen) << int(background) << " " << int(mode);
        }
}

} // namespace
} // namespace viewertest
