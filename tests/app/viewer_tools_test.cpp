// The inspection and export tools used as a user does: menu commands, the
// pointer over the window, the preset list, the Export and Create dialogs.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <set>

#include "app/export_dlg.h"
#include "app/preset_bar.h"
#include "app/tyx_dlg.h"
#include "app/view_tools.h"
#include "app_fixture.h"
#include "container/sprite.h"
#include "export/animation.h"
#include "export/output_files.h"
#include "export/sprite_export.h"
#include "export/web_page.h"
#include "viewer/compose/backdrop.h"
#include "viewer/compose/mask_layout.h"
#include "viewer/compose/mask_legend.h"
#include "viewer/compose/onion_skin.h"
#include "viewer/compose/tile_overlay.h"
#include "viewer/frame_picture.h"
#include "viewer/view_overlay.h"
#include "viewer/view_sources.h"
#include "viewer/window_picture.h"

namespace apptest {
namespace {

// Drives the main frame through menu commands, synthetic mouse moves and dialogs, then checks what
// reaches the window or the disk. Tests pack a small sprite into the fixture's directory, open it,
// and compare grabbed pixels with values worked out from the document's bits, mask codes and
// overlay constants. Rgb565 makes those values comparable: it repeats each channel's high bits, so
// 31 becomes 31 << 3 | 31 >> 2 = 255. Export tests compare whole files byte for byte with a second
// rendering. Restart tests call Stop and Start, then fetch documents and widgets again from the
// new frame.
QRgb Rgb565(uint16_t p) {
    const int r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return qRgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

class ViewerToolsTest : public AppTest {
protected:
    // One view, one cycle, 32 x 24: the first row holds all sixteen codes.
    CTyxView* OpenLarge(const std::string& name = "big.tyx") {
        Open(Pack(Sprite{1, 1, 32, 24}, name));
        CTyxView* view = ActiveView();
        EXPECT_NE(view, nullptr);
        if (view) {
            m_frame->MDIGetActive()->showNormal();
            m_frame->MDIGetActive()->resize(520, 360);
            QApplication::processEvents();
        }
        return view;
    }
    void Run(UINT id) {
        QAction* action = m_frame->FindCommand(id);
        ASSERT_NE(action, nullptr) << id;
        m_frame->UpdateCommandUI();
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QApplication::processEvents();
    }
    QRect FrameOnScreen(CTyxView* view) const {
        const CTyxDoc& doc = *view->GetDocument();
        return PictureOnScreenOf(doc, view->Options(), view->rect(), doc.m_nCurView,
                                 doc.m_nCurCycle)
            .frame;
    }
    // Mask code of frame pixel (x, y from the top) of the current view.
    uint8_t CodeAt(CTyxView* view, int x, int y) const {
        const CTyxDoc& doc = *view->GetDocument();
        const SpriteFrame frame = CurrentFrameOf(doc);
        MaskLayout layout;
        EXPECT_TRUE(frame.input().mask && LayoutMask(*frame.input().mask, layout));
        return MaskCodeAt(layout, FrameOnScreen(view).height() - 1 - y, x);
    }
    QString Hover(CTyxView* view, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        return m_frame->m_wndStatusBar->currentMessage();
    }
    // walk.tyx open in view 3 in these tints, as the export tests start; its path.
    std::string OpenWalkInView3(const TintColors& tints) {
        const std::string path = Pack(Sprite{}, "walk.tyx");
        Open(path);
        ApplyTintColors(*m_frame, tints);
        Type(IDC_VIEW, "3");
        return path;
    }
    std::string PackPlaced(const std::string& name) {
        Pack(Sprite{1, 1, 32, 24}, name); // the member files
        const std::string base = m_dir->file(name + "_art");
        const std::string output = m_dir->file("placed_" + name);
        EXPECT_EQ(PackTyx(output.c_str(), base.c_str(), "JPG", TYXF_MASK | TYXF_OUTDOORS, 1, 1,
                          /*x, y offset*/ 10, 20, /*tile*/ 16, 8, /*mid*/ 8, 4, nullptr),
                  S_OK);
        return output;
    }
};

TEST_F(ViewerToolsTest, MaskInspectorPaintsEveryCodeInItsColourWithTheLegend) {
    CTyxView* view = OpenLarge();
    ASSERT_NE(view, nullptr);
    Run(ID_VIEW_MASK_INSPECTOR);
    EXPECT_TRUE(m_frame->FindCommand(ID_VIEW_MASK_INSPECTOR)->isChecked());
    // In Format_RGB32 every pixel reads back with alpha 255, as qRgb produces it, so the two
    // compare directly.
    const QImage shown = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    const QRect frame = FrameOnScreen(view);
    std::set<int> codes;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const uint8_t code = CodeAt(view, x, y);
            codes.insert(code);
            // An ASSERT rather than an EXPECT: a wrong palette would otherwise report up to 32 x
            // 24 = 768 failures.
            ASSERT_EQ(shown.pixel(frame.left() + x, frame.top() + y),
                      Rgb565(MaskCodeLegend(code).falseColor))
                << x << "," << y << " code " << int(code);
        }
    // Shows that the loop above really met every code. A mask with a single code would pass the
    // colour comparison alone.
    EXPECT_EQ(codes.size(), 16u);
    // The legend's swatch of code 15 (white) sits in the top-left corner.
    bool white = false;
    // The search ends above the frame's first row, so a white pixel of the picture itself cannot
    // pass for the swatch.
    for (int y = 0; y < frame.top() && !white; ++y)
        for (int x = 0; x < 30 && !white; ++x)
            white = shown.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);
    Run(ID_VIEW_MASK_INSPECTOR); // off again: the plain picture
    EXPECT_EQ(OnScreen(view), Expected(view));
}

// The legend keeps clear of the sprite when the window has room, code 0's
// black swatch has an edge that shows on the black box, and View > Mask
// Legend hides it.
TEST_F(ViewerToolsTest, TheLegendMovesAsideShowsCodeZeroAndCanBeHidden) {
    CTyxView* view = OpenLarge();
    ASSERT_NE(view, nullptr);
    Run(ID_VIEW_MASK_INSPECTOR);
    EXPECT_TRUE(m_frame->FindCommand(ID_VIEW_MASK_LEGEND)->isChecked());
    const QImage withLegend = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    Run(ID_VIEW_MASK_LEGEND);
    EXPECT_FALSE(m_frame->FindCommand(ID_VIEW_MASK_LEGEND)->isChecked());
    const QImage without = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    ASSERT_NE(withLegend, without);
    // The window at 1x has room: no pixel of the frame is under the legend.
    const QRect frame = FrameOnScreen(view);
    EXPECT_EQ(withLegend.copy(frame), without.copy(frame));
    // Where the legend lies, the first swatch (code 0, black) is edged in grey.
    QRect legend;
    for (int y = 0; y < without.height(); ++y)
        for (int x = 0; x < without.width(); ++x)
            if (withLegend.pixel(x, y) != without.pixel(x, y))
                legend |= QRect(x, y, 1, 1);
    ASSERT_FALSE(legend.isEmpty());
    QImage grey(1, 1, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    const QRgb edge = grey.convertToFormat(QImage::Format_RGB16)
                          .convertToFormat(QImage::Format_RGB32)
                          .pixel(0, 0);
    bool edged = false;
    for (int y = legend.top(); y < legend.top() + 8 && !edged; ++y)
        for (int x = legend.left(); x < legend.left() + 8 && !edged; ++x)
            edged = withLegend.pixel(x, y) == edge;
    EXPECT_TRUE(edged);
}

TEST_F(ViewerToolsTest, HoverNamesThePixelAndTheColourShown) {
    CTyxView* view = OpenLarge();
    ASSERT_NE(view, nullptr);
    const QImage shown = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    const QRect frame = FrameOnScreen(view);
    for (QPoint p : {QPoint(0, 0), QPoint(5, 3), QPoint(31, 23), QPoint(14, 11)}) {
        const QString text = Hover(view, frame.topLeft() + p);
        const uint8_t code = CodeAt(view, p.x(), p.y());
        EXPECT_TRUE(text.startsWith(QString("x %1, y %2  RGB ").arg(p.x()).arg(p.y())))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString("code %1 %2").arg(code).arg(MaskCodeLegend(code).name)))
            << text.toStdString();
        const QRgb on = shown.pixel(frame.topLeft() + p);
        EXPECT_TRUE(
            text.endsWith(QString("-> RGB %1,%2,%3").arg(qRed(on)).arg(qGreen(on)).arg(qBlue(on))))
            << text.toStdString();
        // The readout takes the facts pane's room: at the default width the
        // two do not fit side by side.
        EXPECT_EQ(m_frame->GetFactsText(), QString());
    }
    // Image Only: the mask's real code, drawn copied.
    Run(ID_VIEW_IMAGE_ONLY);
    for (QPoint p : {QPoint(0, 0), QPoint(14, 11)}) {
        const uint8_t code = CodeAt(view, p.x(), p.y());
        EXPECT_TRUE(
            Hover(view, frame.topLeft() + p)
                .contains(
                    QString("code %1 %2, drawn copied").arg(code).arg(MaskCodeLegend(code).name)))
            << code;
    }
    EXPECT_EQ(Hover(view, frame.topLeft() - QPoint(1, 1)), QString()); // off the frame: cleared
    EXPECT_NE(m_frame->GetFactsText(), QString());
}

TEST_F(ViewerToolsTest, ImageOnlyShowsASpriteWithoutMasks) {
    Pack(Sprite{1, 1, 32, 24}, "plain.tyx");
    // Pack is called for the member files it leaves behind. They are packed again below without
    // TYXF_MASK, which gives a container with pictures and no masks.
    const std::string base = m_dir->file("plain.tyx_art");
    const std::string output = m_dir->file("nomask.tyx");
    ASSERT_EQ(PackTyx(output.c_str(), base.c_str(), "JPG", TYXF_OUTDOORS, 1, 1, 0, 0, 0, 0, 0, 0,
                      nullptr),
              S_OK);
    Open(output);
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // Looked at before the command runs, so the picture checked further down can only come from
    // Image Only.
    EXPECT_EQ(OnScreen(view).pixel(view->width() / 2, view->height() / 2), qRgb(0, 0, 0))
        << "No Mask!!! by default";
    Run(ID_VIEW_IMAGE_ONLY);
    const QImage shown = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    const CTyxDoc& doc = *view->GetDocument();
    const QRect frame = FrameOnScreen(view);
    for (QPoint p : {QPoint(0, 0), QPoint(31, 23), QPoint(7, 12)}) {
        // The stored rows run bottom-up, two bytes a pixel with the low byte first, and the stride
        // is in bytes. Point (31, 23) is therefore in the first stored row, at bytes 62 and 63.
        const uint8_t* row = doc.m_pImageBits[0] + (23 - p.y()) * doc.m_nStride[0];
        EXPECT_EQ(shown.pixel(frame.topLeft() + p),
                  Rgb565(uint16_t(row[2 * p.x()] | row[2 * p.x() + 1] << 8)));
    }
}

// The window's picture of `cycle` with the cycles either side ghosted as
// the onion skin lays them, at the window's own options.
QImage OnionPicture(CTyxView* view, const ViewOptions& options, QRect area) {
    const CTyxDoc& doc = *view->GetDocument();
    const int32_t cycle = doc.m_nCurCycle, cycles = doc.m_nCycles;
    Surface565 current, ghost;
    EXPECT_TRUE(current.Create(area.width(), area.height()) &&
                ghost.Create(area.width(), area.height()));
    ComposeFramePicture(doc, doc.m_nCurView, cycle, options, current);
    Surface565 picture = current;
    ComposeFramePicture(doc, doc.m_nCurView, (cycle + cycles - 1) % cycles, options, ghost);
    LayGhost(picture, current, ghost, GhostTint::Previous);
    ComposeFramePicture(doc, doc.m_nCurView, (cycle + 1) % cycles, options, ghost);
    LayGhost(picture, current, ghost, GhostTint::Next);
    return SurfaceImage(picture);
}

TEST_F(ViewerToolsTest, OnionSkinGhostsTheCyclesEitherSideAtEveryZoom) {
    ASSERT_NE(Open(Pack(Sprite{}, "onion.tyx")), nullptr);
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    const QImage plain = OnScreen(view);
    EXPECT_FALSE(view->Options().onionSkin) << "off by default";
    Run(ID_VIEW_ONION_SKIN);
    EXPECT_TRUE(m_frame->FindCommand(ID_VIEW_ONION_SKIN)->isChecked());
    EXPECT_NE(OnScreen(view), plain);
    EXPECT_EQ(OnScreen(view), OnionPicture(view, view->Options(), view->rect()));
    for (int step = 0; step < 2; ++step) { // a step and a zoom keep the ghosts right
        QTest::keyClick(view, Qt::Key_Right);
        view->ZoomIn();
        QApplication::processEvents();
        EXPECT_EQ(OnScreen(view), OnionPicture(view, view->Options(), view->rect())) << step;
    }
    Run(ID_VIEW_ONION_SKIN);
    view->ZoomActual();
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(OnScreen(view), plain) << "off again: the plain picture";
}

// In All Views each cell gets the ghosts of its own view.
TEST_F(ViewerToolsTest, OnionSkinGhostsEveryCellOfAllViews) {
    ASSERT_NE(Open(Pack(Sprite{}, "cells.tyx")), nullptr);
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Run(ID_VIEW_ALL_VIEWS);
    const QImage plain = OnScreen(view);
    Run(ID_VIEW_ONION_SKIN);
    const QImage shown = OnScreen(view);
    int changedCells = 0;
    for (const QRect& cell : view->CellRects()) {
        const QRect picture = view->CellPicture(cell);
        changedCells += shown.copy(picture) != plain.copy(picture);
    }
    EXPECT_EQ(changedCells, 8);
}

// Ctrl+C in the sprite window: the frame as the window shows it at 1x, with
// the pixels the mask leaves out transparent; All Views copies the sheet.
TEST_F(ViewerToolsTest, CopyPutsTheFrameWithAlphaOnTheClipboard) {
    CTyxView* view = OpenLarge("copy.tyx");
    ASSERT_NE(view, nullptr);
    QGuiApplication::clipboard()->clear();
    m_frame->UpdateCommandUI();
    EXPECT_TRUE(m_frame->FindCommand(ID_EDIT_COPY)->isEnabled());
    view->setFocus();
    QTest::keySequence(view, QKeySequence(Qt::CTRL | Qt::Key_C));
    QApplication::processEvents();
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(copied.size(), QSize(32, 24));
    const QImage shown = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    const QPoint f = FrameOnScreen(view).topLeft();
    ASSERT_EQ(CodeAt(view, 0, 0), 0);   // left out
    ASSERT_EQ(CodeAt(view, 30, 0), 15); // copied
    EXPECT_EQ(qAlpha(copied.pixel(0, 0)), 0);
    EXPECT_EQ(copied.pixel(30, 0), shown.pixel(f + QPoint(30, 0)));

    Open(Pack(Sprite{}, "sheet.tyx"));
    Run(ID_VIEW_ALL_VIEWS);
    Run(ID_EDIT_COPY);
    const QImage sheet = QGuiApplication::clipboard()->image();
    EXPECT_EQ(sheet.width() * sheet.height(), 8 * 4 * 12 * 24) << "every view and cycle";
    EXPECT_TRUE(sheet.hasAlphaChannel());
}

// A view whose image did not decode says so where the picture goes, in the
// plain window and in Image Only, not "No Mask!!!" nor a blank window.
TEST_F(ViewerToolsTest, AViewWhoseImageDidNotDecodeSaysImageDamaged) {
    Pack(Sprite{1, 1, 32, 24}, "bad.tyx");
    const std::string base = m_dir->file("bad.tyx_art");
    fixtures::WriteFileBytes(base + ".JPG", std::vector<uint8_t>(64, 0x5A));
    const std::string output = m_dir->file("damaged.tyx");
    ASSERT_EQ(PackTyx(output.c_str(), base.c_str(), "JPG", TYXF_MASK | TYXF_OUTDOORS, 1, 1, 0, 0, 0,
                      0, 0, 0, nullptr),
              S_OK);
    ASSERT_NE(Open(output), nullptr);
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(m_frame->m_wndStatusBar->currentMessage().contains("image damaged"));
    auto textPicture = [view](const char* text) {
        QImage image(view->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(view->font());
        DrawErrorPicture(painter, image.rect(), text);
        painter.end();
        return image.convertToFormat(QImage::Format_RGB16);
    };
    ASSERT_NE(textPicture(kImageDamagedText), textPicture("No Mask!!!"));
    EXPECT_EQ(OnScreen(view), textPicture(kImageDamagedText));
    Run(ID_VIEW_IMAGE_ONLY);
    EXPECT_EQ(OnScreen(view), textPicture(kImageDamagedText));
}

TEST_F(ViewerToolsTest, TileAndAnchorLandOnTheirScreenPixels) {
    Open(PackPlaced("placed.tyx"));
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // Taken while the overlay is still off. It is the reference for the pixels the overlay must
    // leave alone.
    const QImage before = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    Run(ID_VIEW_TILE_ANCHOR);
    const QImage shown = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    const QPoint f = FrameOnScreen(view).topLeft();
    // Anchor at frame pixel (10, 20); the 16 x 8 tile's middle (8, 4) on it.
    const QRgb yellow = Rgb565(kTileOutline565), magenta = Rgb565(kAnchor565);
    EXPECT_EQ(shown.pixel(f + QPoint(10, 20)), magenta);
    // The arm's last pixel is included, so the cross reaches exactly kAnchorArm pixels to the
    // right of its centre.
    EXPECT_EQ(shown.pixel(f + QPoint(10 + kAnchorArm, 20)), magenta);
    // The tile's left edge is 10 - 8 = 2 and its top 20 - 4 = 16. Being 16 x 8 pixels, it ends at
    // 2 + 15 = 17 and 16 + 7 = 23, both inclusive.
    for (QPoint corner : {QPoint(2, 16), QPoint(17, 16), QPoint(2, 23), QPoint(17, 23)})
        EXPECT_EQ(shown.pixel(f + corner), yellow) << corner.x() << "," << corner.y();
    // One pixel in from the top-left corner must keep its colour, so the outline is one pixel
    // thick and the tile is not filled. The next check does the same just outside the left edge.
    EXPECT_EQ(shown.pixel(f + QPoint(3, 17)), before.pixel(f + QPoint(3, 17))); // inside: untouched
    EXPECT_EQ(shown.pixel(f + QPoint(1, 16)), before.pixel(f + QPoint(1, 16)));
    EXPECT_NE(before.pixel(f + QPoint(10, 20)), magenta); // off by default
}

TEST_F(ViewerToolsTest, BackgroundsAndTheRememberedDefault) {
    CTyxView* view = OpenLarge();
    ASSERT_NE(view, nullptr);
    Run(ID_VIEW_BACKGROUND_CHECKER);
    QImage shown = OnScreen(view).convertToFormat(QImage::Format_RGB32);
    // The squares are counted from the window's corner, not the picture's: light at the origin,
    // dark one square to the right, light again one square down from there.
    EXPECT_EQ(shown.pixel(0, 0), Rgb565(kCheckerLight565));
    EXPECT_EQ(shown.pixel(kCheckerSquare, 0), Rgb565(kCheckerDark565));
    EXPECT_EQ(shown.pixel(kCheckerSquare, kCheckerSquare), Rgb565(kCheckerLight565));
    // A new window starts with the background picked last.
    CTyxView* second = OpenLarge("second.tyx");
    ASSERT_NE(second, view);
    EXPECT_EQ(second->Options().background, ViewBackground::Checkerboard);
    // Set up before the command, because the colour dialog is modal and Run does not get past
    // trigger() until something closes it.
    WhenModalShows([](QWidget* dialog) {
        auto* colors = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(colors, nullptr);
        colors->setCurrentColor(QColor(0, 128, 255));
        colors->accept();
    });
    Run(ID_VIEW_BACKGROUND_SOLID);
    shown = OnScreen(second).convertToFormat(QImage::Format_RGB32);
    // A COLORREF holds blue in its high byte, so the picked (0, 128, 255) is 0x00FF8000. The
    // expected value goes through 565 because six-bit green cannot give 128: the nearest steps
    // widen to 125 and 130.
    EXPECT_EQ(shown.pixel(0, 0), Rgb565(Colorref565(0x00FF8000)));
    Run(ID_VIEW_BACKGROUND_GRID);
    EXPECT_EQ(OnScreen(second), Expected(second));
}

TEST_F(ViewerToolsTest, PresetsSurviveARestart) {
    Open(Pack(Sprite{}, "walk.tyx"));
    // All eight values differ, so a preset that swaps or shifts two colours is caught.
    const TintColors desert = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456,
                               0x654321, 0xFFFFFF, 0x808080, 0x010203};
    ApplyTintColors(*m_frame, desert);
    ASSERT_TRUE(m_frame->m_pPresetBar->SaveAs("Desert"));
    // The restart drops the running frame. Only the path and the colour values are carried across,
    // and the preset bar and its list are looked up again afterwards.
    Stop();
    Start();
    const std::string path = m_dir->file("walk.tyx");
    Open(path);
    // Also proves that the preset is not applied by itself, so the colours checked below come from
    // choosing it.
    EXPECT_EQ(ActiveDoc()->m_colors[0], 0u) << "a new document starts all black";
    QComboBox* list = m_frame->m_pPresetBar->List();
    const int index = list->findText("Desert");
    // findText gives -1 for a missing name. Index 0 is refused as well, so the preset must come
    // after the list's first entry.
    ASSERT_GT(index, 0);
    list->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which QComboBox keeps for a choice by the user, so
    // the test sends it.
    emit list->activated(index);
    for (size_t i = 0; i < desert.size(); ++i) {
        EXPECT_EQ(ActiveDoc()->m_colors[i], desert[i]) << i;
        EXPECT_EQ(m_frame->m_wndWells[i]->GetColor(), desert[i]) << i;
    }
    EXPECT_TRUE(DeleteTintPreset("Desert"));
    EXPECT_FALSE(TintPresetNames().contains("Desert"));
}

TEST_F(ViewerToolsTest, ColoursComeBackPerFileOnlyWhenAsked) {
    // Only the first and last colours are set: one is checked in the document, the other in its
    // well.
    const TintColors mine = {0x0000FF, 0, 0, 0, 0, 0, 0, 0x00FF00};
    for (bool remember : {false, true}) {
        // Each pass has its own file, so nothing kept for the first can supply the colours
        // expected in the second.
        const std::string path = Pack(Sprite{}, remember ? "kept.tyx" : "walk.tyx");
        // Not set again after Start, so the second pass also depends on this choice surviving the
        // restart.
        SetRemembersColorsPerFile(remember);
        Open(path);
        ApplyTintColors(*m_frame, mine);
        Stop();
        Start();
        Open(path);
        EXPECT_EQ(ActiveDoc()->m_colors[0], remember ? mine[0] : 0u) << remember;
        EXPECT_EQ(m_frame->m_wndWells[7]->GetColor(), remember ? mine[7] : 0u) << remember;
    }
}

// Ticking the option keeps the colours the open files have then, and
// closing a file keeps the colours it has then, also when nothing changed.
TEST_F(ViewerToolsTest, TickingTheOptionAndClosingAFileKeepItsColours) {
    const TintColors mine = {0x0000FF, 0, 0, 0, 0, 0, 0, 0x00FF00};
    const std::string first = Pack(Sprite{}, "first.tyx");
    const std::string second = Pack(Sprite{}, "second.tyx");
    SetRemembersColorsPerFile(false);
    Open(first);
    ApplyTintColors(*m_frame, mine); // not remembered yet
    Open(second);
    ApplyTintColors(*m_frame, mine);
    Run(ID_VIEW_REMEMBER_COLORS);
    ASSERT_TRUE(RemembersColorsPerFile());
    Stop();
    Start();
    for (const std::string& path : {first, second}) {
        Open(path);
        EXPECT_EQ(ActiveDoc()->m_colors[0], mine[0]) << path;
        EXPECT_EQ(m_frame->m_wndWells[7]->GetColor(), mine[7]) << path;
    }
    // Colours that reach the document without a remembered change are kept
    // at the close.
    ActiveDoc()->m_colors[3] = 0x00ABCDEF;
    m_frame->OnCommand(ID_FILE_CLOSE);
    QApplication::processEvents();
    Open(second);
    EXPECT_EQ(ActiveDoc()->m_colors[3], 0x00ABCDEFu);
}

// What tyxtool's export makes of the file for the same settings.
std::vector<uint8_t> LibraryBytes(const std::string& tyx, const DocExportSettings& s,
                                  const std::string& out) {
    LoadedSprite sprite;
    EXPECT_TRUE(LoadSprite(tyx.c_str(), LoadOptions{}, &sprite).ok());
    SpriteLook look;
    std::copy(s.colors, s.colors + 8, look.colors);
    look.background = s.background;
    look.zoom = s.zoom;
    AnimationOptions animation;
    animation.fps = s.fps;
    std::vector<RgbaFrame> frames;
    RgbaFrame frame;
    SheetPlan plan;
    switch (s.kind) {
    case DocExportKind::FramePng:
        EXPECT_TRUE(RenderSpriteFrame(sprite, s.view, s.cycle, look, frame).ok());
        EXPECT_TRUE(WritePngFile(frame, out).ok());
        break;
    case DocExportKind::CyclesGif:
    case DocExportKind::CyclesWebp:
        EXPECT_TRUE(RenderViewCycles(sprite, s.view, look, frames).ok());
        EXPECT_TRUE((s.kind == DocExportKind::CyclesGif ? WriteGifFile(frames, animation, out)
                                                        : WriteWebpFile(frames, animation, out))
                        .ok());
        break;
    case DocExportKind::SheetPng:
        EXPECT_TRUE(RenderSheet(sprite, look, SheetLayout::Grid, frame, plan).ok());
        EXPECT_TRUE(WritePngFile(frame, out).ok());
        EXPECT_TRUE(WriteTextFile(SheetJson(plan, SheetMetaOf(sprite, "walk", "sheet.png", s.zoom,
                                                              s.fps, frame)),
                                  SheetJsonPath(out))
                        .ok());
        break;
    case DocExportKind::HtmlPage:
        ADD_FAILURE() << "the page is held against tyxtool's, not drawn";
        break;
    }
    return fixtures::ReadFileBytes(out);
}

// The path has the room, Browse offers the chosen format, an unticked
// background stays unticked, and a sheet too large says how large.
TEST_F(ViewerToolsTest, ExportDialogFitsThePathFiltersByFormatAndSaysTooLarge) {
    Open(Pack(Sprite{1, 1, 1500, 1500}, "huge.tyx"));
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    {
        CExportDlg dlg(*view, m_frame);
        dlg.show();
        QApplication::processEvents();
        EXPECT_GT(dlg.PathEdit()->width(), 4 * dlg.BrowseButton()->width());
        EXPECT_TRUE(dlg.BrowseFilter().startsWith("PNG pictures (*.png)"));
        dlg.KindButton(DocExportKind::CyclesGif)->setChecked(true);
        EXPECT_TRUE(dlg.BrowseFilter().startsWith("GIF animations (*.gif)"));
        WhenModalShows([](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->selectedNameFilter(), "GIF animations (*.gif)");
            files->reject();
        });
        dlg.BrowseButton()->click();
        EXPECT_TRUE(dlg.BackgroundBox()->isChecked());
        dlg.BackgroundBox()->setChecked(false);
    }
    CExportDlg again(*view, m_frame);
    EXPECT_FALSE(again.BackgroundBox()->isChecked()) << "the unticked box is remembered";
    ViewOptions options = view->Options();
    options.zoom = ZoomFactor{16, 1};
    view->SetOptions(options);
    CExportDlg dlg(*view, m_frame);
    dlg.KindButton(DocExportKind::SheetPng)->setChecked(true);
    dlg.PathEdit()->setText(QString::fromStdString(m_dir->file("huge_sheet.png")));
    ASSERT_EQ(dlg.Export().end, DocExportEnd::Failed);
    EXPECT_EQ(dlg.ResultLine()->text(),
              "Couldn't draw the sheet: the sheet would be 24000 x 24000 pixels at 16x, too "
              "large; 15x is the largest zoom that fits");
}

TEST_F(ViewerToolsTest, ExportsAreTheLibrarysBytesForTheSameSettings) {
    const std::string path = OpenWalkInView3({0x2040FF, 0x00FF00, 0, 0, 0, 0, 0, 0xFFFFFF});
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Type(IDC_CYCLE, "2");
    const struct {
        DocExportKind kind;
        bool background;
        const char* name;
    } cases[] = {
        {DocExportKind::FramePng, true, "frame.png"},
        {DocExportKind::FramePng, false, "clear.png"},
        {DocExportKind::CyclesGif, true, "walk.gif"},
        {DocExportKind::CyclesWebp, false, "walk.webp"},
        {DocExportKind::SheetPng, true, "sheet.png"},
    };
    for (const auto& c : cases) {
        CExportDlg dlg(*view, m_frame);
        dlg.KindButton(c.kind)->setChecked(true);
        dlg.BackgroundBox()->setChecked(c.background);
        const std::string out = m_dir->file(c.name);
        dlg.PathEdit()->setText(QString::fromStdString(out));
        ASSERT_EQ(dlg.Export().end, DocExportEnd::Written) << c.name;
        EXPECT_TRUE(dlg.ResultLine()->text().startsWith("Wrote " + QString::fromStdString(out)));
        const DocExportSettings s = dlg.Settings();
        EXPECT_EQ(s.view, 3);
        EXPECT_EQ(s.cycle, 2);
        EXPECT_EQ(s.fps, 10);
        const std::vector<uint8_t> shown = fixtures::ReadFileBytes(out);
        const fixtures::Bytes json = c.kind == DocExportKind::SheetPng
                                         ? fixtures::ReadFileBytes(SheetJsonPath(out))
                                         : fixtures::Bytes();
        const std::string reference = m_dir->file(std::string("lib_") + c.name);
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown, LibraryBytes(path, s, reference)) << c.name;
        if (c.kind == DocExportKind::SheetPng) {
            EXPECT_EQ(json, fixtures::ReadFileBytes(SheetJsonPath(reference)));
            const std::string text(json.begin(), json.end());
            EXPECT_NE(text.find("\"image\": \"sheet.png\""), std::string::npos) << text;
        }
    }
}

#ifdef TYXTOOL_PROGRAM
// The dialog and `tyxtool export` with the same settings write the same bytes.
TEST_F(ViewerToolsTest, ExportsAreTyxtoolsBytes) {
    const std::string path = OpenWalkInView3({0x2040FF, 0, 0, 0, 0, 0, 0, 0x00FF00});
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    std::filesystem::create_directory(m_dir->path() / "tool");
    const struct {
        DocExportKind kind;
        const char* name;
        QStringList options;
    } cases[] = {
        {DocExportKind::CyclesGif, "walk.gif", {"--view", "3", "--gif"}},
        {DocExportKind::SheetPng, "sheet.png", {"--json", "tool/sheet.json", "--sheet"}},
    };
    for (const auto& c : cases) {
        CExportDlg dlg(*view, m_frame);
        dlg.KindButton(c.kind)->setChecked(true);
        dlg.PathEdit()->setText(QString::fromStdString(m_dir->file(c.name)));
        ASSERT_EQ(dlg.Export().end, DocExportEnd::Written) << c.name;
        QProcess tool;
        tool.setWorkingDirectory(QString::fromStdString(m_dir->path().string()));
        tool.start(TYXTOOL_PROGRAM, QStringList{"export", QString::fromStdString(path), "--color",
                                                "0=#FF4020", "--color", "7=#00FF00"}
                                        << c.options << QString("tool/") + c.name);
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(fixtures::ReadFileBytes(m_dir->file(c.name)),
                  fixtures::ReadFileBytes(m_dir->file(std::string("tool/") + c.name)))
            << c.name;
        if (c.kind == DocExportKind::SheetPng) {
            EXPECT_EQ(fixtures::ReadFileBytes(m_dir->file("sheet.json")),
                      fixtures::ReadFileBytes(m_dir->file("tool/sheet.json")));
        }
    }
}

// The page of the open file in the window's view, zoom and colours is the one
// tyxtool export --html writes for the same options; a build without the
// page shows the choice greyed and, asked anyway, refuses as tyxtool does and
// writes nothing.
TEST_F(ViewerToolsTest, TheHtmlPageIsTyxtoolsPage) {
    const std::string path = OpenWalkInView3({0x2040FF, 0, 0, 0, 0, 0, 0, 0x00FF00});
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    ViewOptions options = view->Options();
    options.zoom = ZoomFactor{2, 1};
    view->SetOptions(options);
    QProcess tool;
    tool.setWorkingDirectory(QString::fromStdString(m_dir->path().string()));
    tool.start(TYXTOOL_PROGRAM,
               {"export", QString::fromStdString(path), "--html", "tool.html", "--view", "3",
                "--zoom", "2", "--color", "0=#FF4020", "--color", "7=#00FF00"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    CExportDlg dlg(*view, m_frame);
    QRadioButton* html = dlg.KindButton(DocExportKind::HtmlPage);
    html->setChecked(true);
    const QString out = QString::fromStdString(m_dir->file("walk.html"));
    EXPECT_EQ(dlg.PathEdit()->text(), out);
    EXPECT_FALSE(dlg.BackgroundBox()->isEnabled()) << "the page draws its own backdrop";
    EXPECT_TRUE(dlg.BrowseFilter().startsWith("Web pages (*.html)"));
    if (WebViewerPage().empty()) {
        EXPECT_FALSE(html->isEnabled());
        EXPECT_EQ(html->toolTip(), "This program was built without the browser page");
        EXPECT_EQ(dlg.Export().end, DocExportEnd::Failed);
        EXPECT_EQ(dlg.ResultLine()->text(),
                  "Couldn't write " + out + ": this program was built without the browser page");
        // Text mode on Windows ends the line with CR LF.
        EXPECT_EQ(
            QString::fromUtf8(tool.readAllStandardError()).replace("\r\n", "\n").toStdString(),
            "tool.html: this tyxtool was built without the browser page\n");
        EXPECT_FALSE(std::filesystem::exists(m_dir->file("walk.html")));
        return;
    }
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(html->isEnabled());
    ASSERT_EQ(dlg.Export().end, DocExportEnd::Written);
    EXPECT_EQ(dlg.ResultLine()->text(), "Wrote " + out);
    const fixtures::Bytes page = fixtures::ReadFileBytes(m_dir->file("walk.html"));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page, fixtures::ReadFileBytes(m_dir->file("tool.html")));
    // The page carries the file, so a file gone since it was opened is named.
    std::filesystem::remove(path);
    dlg.PathEdit()->setText(QString::fromStdString(m_dir->file("gone.html")));
    EXPECT_EQ(dlg.Export().end, DocExportEnd::Failed);
    EXPECT_EQ(dlg.ResultLine()->text(),
              QString::fromStdString("Couldn't read " + path + ": No such file or directory"));
    EXPECT_FALSE(std::filesystem::exists(m_dir->file("gone.html")));
}
#endif

TEST_F(ViewerToolsTest, ACancelledExportLeavesNothing) {
    Open(Pack(Sprite{}, "walk.tyx"));
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // The whole listing is compared, so a leftover temporary file fails the test just as the
    // target file would.
    const std::vector<std::string> before = m_dir->entries();
    for (DocExportKind kind : {DocExportKind::CyclesGif, DocExportKind::SheetPng}) {
        CExportDlg dlg(*view, m_frame);
        dlg.KindButton(kind)->setChecked(true);
        dlg.PathEdit()->setText(QString::fromStdString(m_dir->file("cancelled.out")));
        // Export blocks, so the cancel is queued first and fires when events are handled during
        // the export. If no progress dialog is up by then, nothing is cancelled and the check on
        // the result fails.
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (auto* progress = dlg.findChild<QProgressDialog*>())
                progress->cancel(); // as the Cancel button does
        });
        EXPECT_EQ(dlg.Export().end, DocExportEnd::Cancelled);
        EXPECT_EQ(dlg.ResultLine()->text(), "Export cancelled: nothing was written");
        EXPECT_EQ(m_dir->entries(), before);
    }
}

TEST_F(ViewerToolsTest, AFailedOpenIsNamedInTheStatusBarAndChangesNoWindow) {
    Open(Pack(Sprite{}, "walk.tyx"));
    QMdiSubWindow* active = m_frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    const std::string notZlib = m_dir->file("junk.tyx");
    fixtures::WriteFileBytes(notZlib, {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'});
    const std::string notTyx = m_dir->file("other.tyx");
    fixtures::WriteFileBytes(notTyx, fixtures::ZlibCompress(fixtures::Bytes(64, 'A')));
    const std::string jpeg = m_dir->file("photo.tyx"); // a JPEG renamed
    fixtures::WriteFileBytes(jpeg, fixtures::EncodeJpeg(fixtures::PatternImage(16, 16, 1), 90));
    const std::string empty = m_dir->file("empty.tyx");
    fixtures::WriteFileBytes(empty, {});
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {notZlib, "not a TYX container"},
        {notTyx, "not a TYX container"},
        {jpeg, "not a TYX container"},
        {empty, "not a TYX container"},
        {m_dir->file("missing.tyx"), "file not found"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Open(c.path), nullptr);
        EXPECT_EQ(m_frame->m_wndStatusBar->currentMessage(),
                  QString("Couldn't open %1: %2").arg(QString::fromStdString(c.path), c.reason));
        EXPECT_EQ(m_frame->GetFactsText(), QString()) << "the message has the facts' room";
        EXPECT_EQ(m_frame->MDIGetActive(), active);
        EXPECT_EQ(WindowCount(), 1);
    }
    EXPECT_TRUE(m_boxes->boxes().empty()) << "no box";
}

TEST_F(ViewerToolsTest, CreateShowsThePathWrittenAndOpensIt) {
    // Two cycles are packed, to agree with the "2" typed into the dialog further down.
    Pack(Sprite{1, 2, 32, 24}, "hero.tyx"); // the member files hero.tyx_art.JPG / .BMP
    CTYXDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    const std::string output = m_dir->file("made.tyx");
    dlg.Item<QLineEdit>(IDC_BASE_FILE_NAME)
        ->setText(QString::fromStdString(m_dir->file("hero.tyx_art.jpg")));
    dlg.Item<QLineEdit>(IDC_OUTPUT_FILE)->setText(QString::fromStdString(output));
    dlg.Item<QLineEdit>(IDC_MASK_FILE)->setText("");
    dlg.Item<QLineEdit>(IDC_NUMBER_CYCLES)->setText("2");
    // click() runs the handler before it returns, so the feedback can be checked at once.
    dlg.Item<QPushButton>(IDOK)->click();
    ASSERT_NE(dlg.m_pFeedback, nullptr);
    EXPECT_TRUE(dlg.m_pFeedback->isVisible());
    EXPECT_EQ(dlg.m_pFeedback->Line()->text(), "Created " + QString::fromStdString(output));
    EXPECT_GT(dlg.m_pFeedback->y(), dlg.Item<QPushButton>(IDOK)->geometry().bottom());
    dlg.m_pFeedback->OpenButton()->click();
    QApplication::processEvents();
    // Nothing was opened earlier in this test, so a document here can only come from the
    // feedback's Open button.
    ASSERT_NE(ActiveDoc(), nullptr);
    EXPECT_EQ(ActiveDoc()->GetPathName().str(), output);
    EXPECT_EQ(ActiveDoc()->m_nCycles, 2);

    // A member that is not there: the error box, and its name below the buttons.
    dlg.Item<QLineEdit>(IDC_BASE_FILE_NAME)
        ->setText(QString::fromStdString(m_dir->file("gone.jpg")));
    dlg.Item<QPushButton>(IDOK)->click();
    // The count covers the whole test, so it also shows that the successful run raised no box.
    EXPECT_EQ(m_boxes->boxes().size(), 1u);
    // The dialog was given gone.jpg but reports gone.JPG: the message names the member file it
    // looked for, not the text as typed.
    EXPECT_EQ(dlg.m_pFeedback->Line()->text(),
              "Missing or unreadable: " + QString::fromStdString(m_dir->file("gone.JPG")));
    // With the button hidden, the earlier made.tyx cannot be opened as if it came from this failed
    // run.
    EXPECT_FALSE(dlg.m_pFeedback->OpenButton()->isVisible());
}

} // namespace
} // namespace apptest
