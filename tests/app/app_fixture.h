// The desktop program under test: a CTyxApp started as the program starts
// it (InitInstance, the program's resource tables), sprites packed here,
// and helpers that use the selection bar as a user does.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/tyx_app.h"
#include "res/resource_types.h"
#include "tests/fixtures/fixtures.h"
#include "tests/framework/app_harness.h"
#include "tests/framework/message_box_recorder.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

class QLineEdit;
class QAbstractButton;

namespace apptest {

struct Sprite {
    int views = 8; // 1 or 8
    int cycles = 4;
    int width = 48; // of each view's strip; a frame is width / cycles wide
    int height = 24;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application as the program does, with this command line.
    void Start(std::vector<std::string> args = {"tyx"});
    // Ends it as the program does at exit (the recent-file list is saved).
    void Stop();

    // Packs a sprite whose views, cycles and masks all differ, into `name`.
    std::string Pack(const Sprite& sprite, const std::string& name);
    CTyxDoc* Open(const std::string& path);

    CTyxView* ActiveView() const; // of the active document window, or null
    CTyxDoc* ActiveDoc() const;
    int WindowCount() const;

    // The selection bar's controls.
    QLineEdit* Edit(UINT id) const;
    QString Text(UINT id) const;
    QAbstractButton* WellWidget(int index) const;
    // Replaces an edit's text key by key, as typing does (Backspace over
    // the old text, then the new characters).
    void Type(UINT id, const QString& text);
    void PressKeys(UINT id, const QString& text); // adds characters at the end

    // What the view's window shows on screen now, without painting it again.
    QImage OnScreen(CTyxView* view) const;
    // The picture of the view's document as the compositing unit makes it.
    QImage Expected(CTyxView* view) const;

    const ResourceSet* m_previousResources = nullptr;
    std::unique_ptr<fixtures::TempDir> m_dir;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
    std::unique_ptr<CTyxApp> m_app;
    CMainFrame* m_frame = nullptr;
    size_t m_liveBlocks = 0;
};

// Runs `action` on the next modal dialog once it is up; `action` must end it.
void WhenModalShows(std::function<void(QWidget* dialog)> action);

} // namespace apptest
