/*
 * Runs a real CTyxApp inside each test, drives its windows as a user would and gives the tests
 * pictures to compare. SetUp installs the resource tables, makes the temporary folder and the box
 * recorder, then calls Start; TearDown goes back in the opposite order, so the application is gone
 * before what it uses. Pack writes art and masks into the folder and packs them, and Open loads
 * the result through the application. Expected then composes the current frame off screen, for
 * comparison with what OnScreen grabs from the display.
 */
#include "app_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "container/format.h"
#include "container/packer.h"
#include "platform/memory_block.h"
#include "res/tyx_resources.h"
#include "viewer/view_sources.h"

namespace apptest {

namespace {

// Every code in turn, shifted per view so that views differ in their masks.
uint8_t MaskCode(int view, int x, int y) {
    // The divisions make cells two pixels wide and three high, and the remainder stays within four
    // bits: view 1, x 4, y 6 gives 2 + 2 + 1 = 5.
    return uint8_t((x / 2 + y / 3 + view) % 16);
}

} // namespace

void AppTest::SetUp() {
    ASSERT_FALSE(qEnvironmentVariable("XDG_DATA_HOME").isEmpty())
        << "run through CTest (tests/run-isolated.sh)";
    // Counted before the application starts, so that TearDown's comparison ignores blocks which
    // were already alive.
    m_liveBlocks = MemLiveBlockCount();
    m_previousResources = SetResourceSet(&TyxResources());
    m_dir = std::make_unique<fixtures::TempDir>();
    m_boxes = std::make_unique<MessageBoxRecorder>();
    Start();
}

void AppTest::TearDown() {
    Stop();
    m_boxes.reset();
    m_dir.reset();
    SetResourceSet(m_previousResources);
    EXPECT_EQ(MemLiveBlockCount(), m_liveBlocks) << "blocks left alive";
}

void AppTest::Start(std::vector<std::string> args) {
    m_app = std::make_unique<CTyxApp>();
    m_app->SetCommandLine(std::move(args));
    m_app->InitApplication();
    ASSERT_TRUE(m_app->InitInstance());
    m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd.data());
    ASSERT_NE(m_frame, nullptr);
    ASSERT_EQ(m_frame, g_pMainFrame);
    m_frame->resize(1100, 700);
    QApplication::processEvents();
}

// A test may call this itself: TearDown's later call then finds no application and returns.
void AppTest::Stop() {
    if (!m_app)
        return;
    m_app->CloseAllDocuments(false);
    delete m_app->m_pMainWnd.data();
    m_app->ExitInstance();
    QApplication::processEvents();
    m_app.reset();
    m_frame = nullptr;
}

std::string AppTest::Pack(const Sprite& sprite, const std::string& name) {
    const std::string base = m_dir->file(name + "_art");
    for (int view = 0; view < sprite.views; ++view) {
        // Eight views are numbered, so "a.tyx" gets art from a.tyx_art_00 to a.tyx_art_07; a
        // single view has no number.
        const std::string stem = sprite.views == 1 ? base : base + "_0" + std::to_string(view);
        fixtures::WriteFileBytes(
            stem + ".JPG",
            fixtures::EncodeJpeg(
                fixtures::PatternImage(sprite.width, sprite.height, unsigned(view + 1)), 95));
        // The mask is one frame wide, by default 48 / 4 = 12 pixels, while the JPEG spans the
        // whole strip.
        const int frameWidth = sprite.width / sprite.cycles;
        std::vector<uint8_t> codes;
        for (int y = 0; y < sprite.height; ++y)
            for (int x = 0; x < frameWidth; ++x)
                codes.push_back(MaskCode(view, x, y));
        fixtures::WriteFileBytes(stem + ".BMP",
                                 fixtures::MakeBmp4(frameWidth, sprite.height, codes));
    }
    const std::string output = m_dir->file(name);
    // ASSERT needs a function returning void, so a failed pack is reported here and the path is
    // returned all the same.
    EXPECT_EQ(PackTyx(output.c_str(), base.c_str(), "JPG", TYXF_MASK | TYXF_OUTDOORS, sprite.cycles,
                      sprite.views, 0, 0, 0, 0, 0, 0, nullptr),
              S_OK);
    return output;
}

CTyxDoc* AppTest::Open(const std::string& path) {
    CDocument* doc = m_app->OpenDocumentFile(path.c_str());
    QApplication::processEvents();
    return dynamic_cast<CTyxDoc*>(doc);
}

CTyxView* AppTest::ActiveView() const {
    return dynamic_cast<CTyxView*>(m_frame->GetActiveView());
}

CTyxDoc* AppTest::ActiveDoc() const {
    CTyxView* view = ActiveView();
    return view ? view->GetDocument() : nullptr;
}

int AppTest::WindowCount() const {
    return DocumentWindowCount(*m_frame);
}

QLineEdit* AppTest::Edit(UINT id) const {
    return m_frame->m_wndDlgBar->Item<QLineEdit>(id);
}

// Gives an empty string for an empty control, a missing one and one of another kind alike.
QString AppTest::Text(UINT id) const {
    QWidget* item = m_frame->m_wndDlgBar->GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(item))
        return edit->text();
    auto* label = qobject_cast<QLabel*>(item);
    return label ? label->text() : QString();
}

QAbstractButton* AppTest::WellWidget(int index) const {
    return m_frame->m_wndWells[index];
}

void AppTest::Type(UINT id, const QString& text) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->end(false);
    // Ends only at an empty text, so the edit must accept Backspace.
    while (!edit->text().isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void AppTest::PressKeys(UINT id, const QString& text) {
    QLineEdit* edit = Edit(id);
    ASSERT_NE(edit, nullptr);
    edit->end(false);
    QTest::keyClicks(edit, text);
}

QImage AppTest::OnScreen(CTyxView* view) const {
    QWidget* widget = view;
    QWidget* window = widget->window();
    // grabWindow counts its offsets from the window whose id it gets, hence the view's place
    // within its top-level window.
    const QPoint origin = widget->mapTo(window, QPoint(0, 0));
    const QPixmap shown = window->screen()->grabWindow(window->winId(), origin.x(), origin.y(),
                                                       widget->width(), widget->height());
    return shown.toImage().convertToFormat(QImage::Format_RGB16);
}

QImage AppTest::Expected(CTyxView* view) const {
    const CTyxDoc& doc = *view->GetDocument();
    const SpriteFrame frame = CurrentFrameOf(doc);
    Surface565 surface;
    if (!surface.Create(view->width(), view->height()))
        return {};
    EXPECT_EQ(ComposeView(frame.input(), surface), ComposeOutcome::Drawn);
    QImage image(surface.width, surface.height, QImage::Format_RGB16);
    for (int row = 0; row < surface.height; ++row)
        std::memcpy(image.scanLine(surface.height - 1 - row),
                    surface.bytes.data() + size_t(row) * size_t(surface.stride),
                    size_t(surface.width) * 2);
    return image;
}

// Call this before the step that opens the dialog: the timer fires inside the dialog's own event
// loop, and until a dialog is up it sets itself again.
void WhenModalShows(std::function<void(QWidget* dialog)> action) {
    QTimer::singleShot(0, [action] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            action(dialog);
        else
            WhenModalShows(action); // not up yet
    });
}

} // namespace apptest
