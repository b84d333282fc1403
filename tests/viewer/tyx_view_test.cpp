// The compositing view end to end: a packed sprite opened through the
// document template, the window's pixels against the compositing unit's
// surface, the error pictures, printing and preview.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include "viewer/view_sources.h"
#include "viewer_fixture.h"

namespace viewertest {
namespace {

// What the unit makes for the document at the given client size.
Surface565 Expected(const CTyxDoc& doc, int width, int height) {
    // EXPECT is used here, not ASSERT, because a fatal assertion can only return from a function
    // without a result.
    const SpriteFrame frame = CurrentFrameOf(doc);
    Surface565 surface;
    EXPECT_TRUE(surface.Create(width, height));
    EXPECT_EQ(ComposeView(frame.input(), surface), ComposeOutcome::Drawn);
    return surface;
}

// Grabbing renders the widget afresh, so it shows the document as it is now even if the window has
// not been repainted. RGB16 has the same 5-6-5 layout as the surface, so words compare directly.
QImage Grab(CTyxView* view) {
    return view->grab().toImage().convertToFormat(QImage::Format_RGB16);
}

// Number of pixels that differ.
int Differences(const QImage& shown, const Surface565& surface) {
    // Images of different size give -1, which fails a comparison with 0 and keeps the loop from
    // reading past the shorter image.
    if (shown.width() != surface.width || shown.height() != surface.height)
        return -1;
    int differ = 0;
    for (int y = 0; y < surface.height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(shown.constScanLine(y));
        for (int x = 0; x < surface.width; ++x)
            differ += row[x] != surface.PixelFromTop(x, y);
    }
    return differ;
}

// The error picture as it should look: black, the text in red at (0, 0).
QImage ErrorPicture(QWidget* widget, const char* text) {
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(widget->font());
    painter.setPen(QColor(255, 0, 0));
    // Qt places text by its baseline, so the ascent is added to bring the top of the line to y =
    // 0.
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB16);
}

SpriteRecipe EightViews() {
    SpriteRecipe recipe;
    recipe.views = 8;
    recipe.cycles = 3;
    // The width is that of the whole strip of three cycles: view 7 is 81 pixels wide, so its
    // frames are 27.
    recipe.width = [](int view) { return 60 + 3 * view; }; // frames of 20 to 27 pixels
    recipe.height = [](int view) { return 24 + view; };
    // The sum runs along both axes modulo 16, so each of the 16 mask codes occurs in every view.
    recipe.code = [](int view, int x, int y) { return uint8_t((x + 2 * y + view) % 16); };
    return recipe;
}

TEST_F(ViewerTest, WindowShowsTheUnitsSurface) {
    CTyxDoc* doc = Open(Pack(EightViews()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    struct Case {
        int view, cycle;
        COLORREF tint;
        int width, height;
    };
    // The sizes range from roomy to tight. View 5 has frames of 25 x 29, which fill the height of
    // a 35 x 29 window exactly; the odd widths leave uneven margins for some frames.
    const Case cases[] = {
        {0, 0, RGB(0, 0, 0), 200, 150},  {3, 2, RGB(255, 255, 255), 121, 80},
        {7, 1, RGB(255, 0, 0), 41, 36},  {5, 0, RGB(20, 200, 90), 35, 29},
        {2, 2, RGB(0, 0, 255), 300, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " cycle " << c.cycle << " "
                                        << c.width << "x" << c.height);
        doc->m_nCurView = c.view;
        doc->m_nCurCycle = c.cycle;
        // The eight slots get different colours, so using the wrong slot would show. From white,
        // the sum carries into the top byte; both sides of the comparison read the same values, so
        // that does no harm.
        for (int i = 0; i < 8; ++i)
            doc->m_colors[i] = c.tint + COLORREF(i) * 0x000A0503;
        SetClientSize(view, c.width, c.height);
        // The layout could have given the view another size, and the comparison below would then
        // fail for the wrong reason.
        ASSERT_EQ(view->size(), QSize(c.width, c.height));
        EXPECT_EQ(Differences(Grab(view), Expected(*doc, c.width, c.height)), 0);
    }
}

// What the screen shows of the view now, without painting anything anew.
QImage OnScreen(CTyxView* view) {
    QWidget* widget = view;
    QWidget* window = widget->window();
    // The screen is read by window handle, so the view's corner must be given in the coordinates
    // of its top-level window.
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB16);
}

TEST_F(ViewerTest, RedrawWindowRepaintsAtOnce) {
    CTyxDoc* doc = Open(Pack(EightViews()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 90, 60);
    view->repaint();
    ASSERT_EQ(Differences(OnScreen(view), Expected(*doc, 90, 60)), 0);
    // The fields are plain data and tell the view nothing, so the screen keeps the old picture
    // until somebody repaints it. Whoever changes them must ask for that.
    doc->m_nCurView = 6;
    doc->m_colors[3] = RGB(250, 250, 0);
    // The sizes matched just above, so a nonzero result here means different pixels and not the -1
    // for a wrong size.
    EXPECT_NE(Differences(OnScreen(view), Expected(*doc, 90, 60)), 0); // not yet
    view->repaint();
    EXPECT_EQ(Differences(OnScreen(view), Expected(*doc, 90, 60)), 0);
}

TEST_F(ViewerTest, ExactFitDrawsAndOnePixelLessIsTooSmall) {
    CTyxDoc* doc = Open(Pack(EightViews()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    doc->m_nCurView = 4; // frames 24 x 28
    SetClientSize(view, 24, 28);
    EXPECT_EQ(Differences(Grab(view), Expected(*doc, 24, 28)), 0);

    // Width and height are each tried alone: 23 is one short of the 24 columns, then 27 one short
    // of the 28 rows with width to spare.
    SetClientSize(view, 23, 28);
    ASSERT_EQ(view->size(), QSize(23, 28));
    EXPECT_EQ(Grab(view), ErrorPicture(view, "Window too small!!"));
    SetClientSize(view, 150, 27);
    EXPECT_EQ(Grab(view), ErrorPicture(view, "Window too small!!"));
    // A small window is reported by the picture alone, without a message box.
    EXPECT_TRUE(m_boxes->boxes().empty());
}

TEST_F(ViewerTest, ViewWithoutMaskShowsNoMaskPicture) {
    SpriteRecipe recipe;
    recipe.masks = false;
    CTyxDoc* doc = Open(Pack(recipe));
    ASSERT_NE(doc, nullptr);
    for (MemHandle mask : doc->m_hMask)
        EXPECT_EQ(mask, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 160, 60);
    const QImage shown = Grab(view);
    EXPECT_EQ(shown, ErrorPicture(view, "No Mask!!!"));
    // The two error pictures must differ as well. If the text were not drawn at all, both would be
    // plain black and the check above would prove nothing.
    EXPECT_NE(shown, ErrorPicture(view, "Window too small!!"));
}

// Draws straight into an image filled with a marker colour.
QImage DrawInto(CTyxView* view, QSize size) {
    // The marker colour is near black but not black, so an error picture's background can be told
    // from an image nobody touched. OnDraw is called directly, with no paint event in between.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    view->OnDraw(&painter);
    return image;
}

TEST_F(ViewerTest, NoCyclesDrawsNothing) {
    CTyxDoc* doc = Open(Pack(SpriteRecipe{}));
    ASSERT_NE(doc, nullptr);
    // The strip is divided by the number of cycles to find a frame's width, so a count of 0 has to
    // stop the drawing before that.
    doc->m_nCycles = 0;
    QImage untouched(QSize(20, 20), QImage::Format_RGB32);
    untouched.fill(QColor(1, 2, 3));
    EXPECT_EQ(DrawInto(ActiveView(), QSize(20, 20)), untouched);
}

TEST_F(ViewerTest, SurfaceThatCannotBeMadeIsReportedAndNothingDrawn) {
    CTyxDoc* doc = Open(Pack(SpriteRecipe{}));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    QWidget* widget = view;
    // The widget is hidden first so that the window system is not asked to show a window of that
    // size. OnDraw still takes the client size from the widget and not from the small image.
    widget->hide();
    widget->resize(50000, 50000); // 5 GB of pixels: more than a surface may hold
    QImage untouched(QSize(20, 20), QImage::Format_RGB32);
    untouched.fill(QColor(1, 2, 3));
    EXPECT_EQ(DrawInto(view, QSize(20, 20)), untouched);
    // The second failing draw must not add another box: one is expected after both.
    EXPECT_EQ(DrawInto(view, QSize(20, 20)), untouched);
    QApplication::processEvents(); // the box comes once the paint is over
    ASSERT_EQ(m_boxes->boxes().size(), 1u);
    EXPECT_EQ(m_boxes->boxes()[0].text, "CreateDIBSection failed!");
    EXPECT_EQ(m_boxes->boxes()[0].caption, "tyx");
    EXPECT_EQ(m_boxes->boxes()[0].type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(ViewerTest, ViewClassHasNoBackgroundAndTheApplicationIcon) {
    ASSERT_NE(Open(Pack(SpriteRecipe{})), nullptr);
    QWidget* widget = ActiveView();
    // The attribute tells Qt that the view paints all of its pixels, so nothing is erased
    // beforehand.
    EXPECT_TRUE(widget->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(widget->autoFillBackground());
    // Equal cache keys mean that both are the same icon, not just two that look alike.
    EXPECT_EQ(widget->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

// Counts the page objects of a PDF by their type entry. The search text is 11 characters long, so
// the character after it tells "/Page" from "/Pages", the tree node that groups the pages and is
// not one itself.
int PageCount(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at + 11, 1) != "s";
    return pages;
}

TEST_F(ViewerTest, PrintDirectWritesOnePage) {
    ASSERT_NE(Open(Pack(EightViews())), nullptr);
    const QString pdf = QString::fromStdString(m_dir->file("out.pdf"));
    QPrinter& printer = m_app->GetPrinter();
    // The application's own printer is pointed at a file before the command runs, so the output
    // can be read back without a real device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    m_frame->OnCommand(ID_FILE_PRINT_DIRECT);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(PageCount(bytes), 1);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

TEST_F(ViewerTest, PrintPreviewDrawsThePictureInAPreviewDialog) {
    ASSERT_NE(Open(Pack(EightViews())), nullptr);
    bool previewed = false;
    // The preview dialog runs its own event loop, so OnCommand returns only once it is closed. The
    // timer is therefore set beforehand and fires inside that loop, where it finds the dialog and
    // rejects it. With no dialog the flag stays false.
    QTimer::singleShot(0, [&previewed] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        previewed = preview != nullptr;
        if (preview)
            preview->reject();
    });
    m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(previewed);
}

// One page printed into an image of `page` pixels at `dpi`, white before.
QImage PrintedPage(CTyxView* view, QSize page, int dpi) {
    QImage paper(page, QImage::Format_RGB32);
    // The resolution is stored in dots per metre, and the 0.5 rounds it: 96 dpi is 3779.53, stored
    // as 3780. Printing takes the page's scale from this value.
    paper.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    paper.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    paper.fill(Qt::white);
    QPainter painter(&paper);
    PrintJob info;
    view->PrintPages(painter, info);
    return paper;
}

// The page holds the whole picture at its top left: as large as fits, no
// larger than on screen, its pixels repeated (no blended colours), the
// rest of the page blank.
void ExpectWholePicture(const QImage& paper, const QImage& picture, QSize expected) {
    const QColor white(Qt::white);
    // Repeating pixels can bring in no new colour, so one missing from this set betrays smoothing
    // or, where the picture has no white, blank paper.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    int foreign = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            foreign += !colours.contains(paper.pixel(x, y));
    EXPECT_EQ(foreign, 0) << "blended or missing pixels";
    // The last printed pixel must be the last one of the picture; a picture cut off at the page's
    // edge would pass the colour check but not this one.
    EXPECT_EQ(paper.pixel(expected.width() - 1, expected.height() - 1),
              picture.pixel(picture.width() - 1, picture.height() - 1))
        << "the corner is on the page";
    // When the picture fills the page's width there is no column beyond it to look at.
    if (expected.width() < paper.width()) {
        EXPECT_EQ(paper.pixelColor(expected.width(), 0), white);
    }
    if (expected.height() < paper.height()) {
        EXPECT_EQ(paper.pixelColor(0, expected.height()), white);
    }
}

TEST_F(ViewerTest, PrintedPageHoldsTheWholePictureScaledToFit) {
    CTyxDoc* doc = Open(Pack(EightViews()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 1000, 300);
    const QImage picture = Grab(view).convertToFormat(QImage::Format_RGB32);
    const int screen = view->logicalDpiX();
    // A portrait page at screen resolution, narrower than the window.
    const QImage paper = PrintedPage(view, QSize(794, 1123), screen);
    // The width decides: 794 / 1000 scales the 300 rows to 238.2, printed as 238.
    ExpectWholePicture(paper, picture, QSize(794, 238));
}

TEST_F(ViewerTest, PrintedPictureIsNoLargerThanOnScreen) {
    CTyxDoc* doc = Open(Pack(EightViews()));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    SetClientSize(view, 200, 100);
    const QImage picture = Grab(view).convertToFormat(QImage::Format_RGB32);
    // At three times the screen's resolution the page is big: the picture keeps its physical size.
    const int screen = view->logicalDpiX();
    // Three times the resolution gives a scale of 3, so 200 x 100 becomes 600 x 300, although the
    // page would allow a factor of 12.
    const QImage paper = PrintedPage(view, QSize(2400, 3400), 3 * screen);
    ExpectWholePicture(paper, picture, QSize(600, 300));
}

// A failed open returns null without a message box, and the count of live blocks must be back at
// its starting value.
TEST_F(ViewerTest, FailedOpenMakesNoWindowShowsNothingAndKeepsNoBlock) {
    fixtures::WriteFileBytes(m_dir->file("junk.tyx"), {'n', 'o', 't', ' ', 'T', 'Y', 'X'});
    EXPECT_EQ(Open(m_dir->file("junk.tyx")), nullptr);
    EXPECT_EQ(Open(m_dir->file("missing.tyx")), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(m_boxes->boxes().empty());
    EXPECT_EQ(MemLiveBlockCount(), m_liveBlocks);
}

TEST_F(ViewerTest, ClosingFreesEveryBlock) {
    CTyxDoc* doc = Open(Pack(EightViews()));
    ASSERT_NE(doc, nullptr);
    // Eight images and eight masks make the 16 blocks.
    EXPECT_EQ(MemLiveBlockCount(), m_liveBlocks + 16);
    // The second window shares the open document and loads nothing again. Closing must then take
    // both windows down and free the blocks once.
    doc->m_pDocTemplate->CreateNewFrame(doc);
    ASSERT_EQ(WindowCount(), 2);
    // Both windows show the one document's view, cycle and colours.
    auto* first = dynamic_cast<CTyxView*>(doc->GetViews()[0]);
    auto* second = dynamic_cast<CTyxView*>(doc->GetViews()[1]);
    EXPECT_EQ(first->GetDocument(), second->GetDocument());
    m_frame->OnCommand(ID_FILE_CLOSE);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(MemLiveBlockCount(), m_liveBlocks);
    EXPECT_TRUE(m_boxes->boxes().empty()); // never asks to save
}

// The frame hears the view through its signals; a step asked for while
// something listens is left to the listener.
TEST_F(ViewerTest, OptionChangesAndStepsAreSignalled) {
    SpriteRecipe recipe;
    recipe.cycles = 2;
    CTyxDoc* doc = Open(Pack(recipe));
    ASSERT_NE(doc, nullptr);
    CTyxView* view = ActiveView();
    // The spy connects to the signal and counts it: zooming, starting and stopping must each
    // announce one change.
    QSignalSpy options(view, &CTyxView::optionsChanged);
    view->ZoomIn();
    view->TogglePlay();
    view->StopPlaying();
    EXPECT_EQ(options.count(), 3);
    // This spy is itself a listener, so StepCycle only announces the step and leaves the document
    // alone. The arguments are the view, 0, and the step of 1, while m_nCurCycle stays 0.
    QSignalSpy steps(view, &CTyxView::selectionStepped);
    view->StepCycle(1);
    ASSERT_EQ(steps.count(), 1);
    EXPECT_EQ(steps[0][0].value<CTyxView*>(), view);
    EXPECT_EQ(steps[0][1].toInt(), 0);
    EXPECT_EQ(steps[0][2].toInt(), 1);
    EXPECT_EQ(doc->m_nCurCycle, 0);
}

} // namespace
} // namespace viewertest
