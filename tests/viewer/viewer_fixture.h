// An application with the TYX document template (CTyxDoc, QMdiSubWindow,
// CTyxView) and sprites packed by the packer from JPEG and BMP files made here.
#pragma once

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/doc_template.h"
#include "framework/mdi_frame.h"
#include "framework/win_app.h"
#include "tests/fixtures/fixtures.h"
#include "tests/framework/message_box_recorder.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

namespace viewertest {

struct SpriteRecipe {
    int views = 1; // 1 or 8
    int cycles = 1;
    bool masks = true;
    // False: view k's mask file is not a BMP, so the view loads without a mask.
    std::function<bool(int)> maskReadable = [](int) { return true; };
    // Size of view k's image strip.
    std::function<int(int)> width = [](int) { return 30; };
    std::function<int(int)> height = [](int) { return 20; };
    // Mask code of view k at (x, y), top row first; masks are one frame wide.
    std::function<uint8_t(int, int, int)> code = [](int, int x, int y) {
        return uint8_t((x + 3 * y) % 16);
    };
};

// A bare main frame that watches each view the template makes.
class ViewerFrame : public CMDIFrameWnd {
public:
    void OnViewMade(CView* pView) override;
    // One spy on `activated` per view made, in the order they were made.
    std::vector<std::unique_ptr<QSignalSpy>> m_activations;
};

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Packs a sprite into `name` (a .tyx in the test's folder) and gives its path.
    std::string Pack(const SpriteRecipe& recipe, const std::string& name = "sprite.tyx");
    // The JPEG bytes of view k, as packed.
    fixtures::Bytes ImageFile(const SpriteRecipe& recipe, int view) const;
    CTyxDoc* Open(const std::string& path);
    CTyxView* ActiveView() const;
    // Sets the view's client area to exactly width x height.
    void SetClientSize(CTyxView* view, int width, int height);
    int WindowCount() const;

    std::unique_ptr<CWinApp> m_app;
    ViewerFrame* m_frame = nullptr;
    std::unique_ptr<fixtures::TempDir> m_dir;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
    size_t m_liveBlocks = 0;
};

} // namespace viewertest
