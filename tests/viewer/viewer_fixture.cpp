/*
 * Runs a whole application around each test, writes sprite art from a recipe into a temporary
 * folder, packs it and opens the result as a document. SetUp has to come first, since the other
 * members work through the application, frame and folder it makes. A test passes the path from
 * Pack to Open, then gets the view from ActiveView.
 */
#include "viewer_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "container/format.h"
#include "container/packer.h"
#include "tests/framework/app_harness.h"

namespace viewertest {

void ViewerFrame::OnViewMade(CView* pView) {
    if (auto* view = dynamic_cast<CTyxView*>(pView))
        m_activations.push_back(std::make_unique<QSignalSpy>(view, &CTyxView::activated));
}

void ViewerTest::SetUp() {
    ASSERT_FALSE(qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty())
        << "run through CTest (tests/run-isolated.sh)";
    // Counted before the application exists, so TearDown can expect the same number once it is
    // gone.
    m_liveBlocks = MemLiveBlockCount();
    m_dir = std::make_unique<fixtures::TempDir>();
    m_boxes = std::make_unique<MessageBoxRecorder>();
    m_app = std::make_unique<CWinApp>("tyx");
    m_app->SetCommandLine({"tyx"});
    m_app->InitApplication();
    m_app->AddDocTemplate(CMultiDocTemplate::Make<CTyxDoc, QMdiSubWindow, CTyxView>(
        "\nTYX\nTYX\nTYX Files (*.tyx)\n.tyx\nTYX.Document\nTYX Files", QIcon()));
    m_frame = new ViewerFrame;
    ASSERT_TRUE(ShowAsMainFrame(*m_app, m_frame, "tyx"));
}

void ViewerTest::TearDown() {
    // The application goes first, while the message box recorder and the folder still exist.
    CloseApplication(*m_app);
    m_app.reset();
    m_boxes.reset();
    m_dir.reset();
    EXPECT_EQ(MemLiveBlockCount(), m_liveBlocks) << "blocks left alive";
}

fixtures::Bytes ViewerTest::ImageFile(const SpriteRecipe& recipe, int view) const {
    return fixtures::EncodeJpeg(
        fixtures::PatternImage(recipe.width(view), recipe.height(view), unsigned(view + 1)), 95);
}

std::string ViewerTest::Pack(const SpriteRecipe& recipe, const std::string& name) {
    const std::string base = m_dir->file("art");
    for (int view = 0; view < recipe.views; ++view) {
        // A single view uses art.JPG, eight use art_00.JPG to art_07.JPG.
        const std::string stem = recipe.views == 1 ? base : base + "_0" + std::to_string(view);
        fixtures::WriteFileBytes(stem + ".JPG", ImageFile(recipe, view));
        if (!recipe.masks)
            continue;
        if (!recipe.maskReadable(view)) {
            fixtures::WriteFileBytes(stem + ".BMP", fixtures::Bytes(64, 'x'));
            continue;
        }
        // The strip holds the cycles side by side but the mask covers one frame: 60 pixels over 3
        // cycles give 20. Zero cycles count as one, which avoids a division by zero.
        const int width = recipe.width(view) / std::max(recipe.cycles, 1);
        const int height = recipe.height(view);
        std::vector<uint8_t> codes;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                codes.push_back(recipe.code(view, x, y));
        fixtures::WriteFileBytes(stem + ".BMP", fixtures::MakeBmp4(width, height, codes));
    }
    const std::string output = m_dir->file(name);
    const uint32_t flags = (recipe.masks ? TYXF_MASK : 0) | TYXF_OUTDOORS;
    EXPECT_EQ(PackTyx(output.c_str(), base.c_str(), "JPG", flags, recipe.cycles, recipe.views, 0, 0,
                      0, 0, 0, 0, nullptr),
              S_OK);
    return output;
}

CTyxDoc* ViewerTest::Open(const std::string& path) {
    return dynamic_cast<CTyxDoc*>(m_app->OpenDocumentFile(path.c_str()));
}

CTyxView* ViewerTest::ActiveView() const {
    return dynamic_cast<CTyxView*>(m_frame->GetActiveView());
}

void ViewerTest::SetClientSize(CTyxView* view, int width, int height) {
    QWidget* window = view->GetParentFrame();
    // The difference between window and view is the frame's share and is kept: a 210 x 230 window
    // around a 200 x 200 view, asked for 260 x 190, becomes 270 x 220.
    window->resize(window->size() + QSize(width, height) - view->size());
    QApplication::processEvents();
}

int ViewerTest::WindowCount() const {
    return DocumentWindowCount(*m_frame);
}

} // namespace viewertest
