// A small application with template 284, boxes recorded instead of shown,
// the Selections store emptied, and the packer replaced by a recorder.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "app/tyx_dlg.h"
#include "framework/win_app.h"
#include "message_box_recorder.h"
#include "res/resource_types.h"

namespace createtest {

// What the packer received at each call; `result` is what it answers.
struct PackRecorder : SpritePacker {
    static std::vector<PackTyxArgs> calls;
    static TyxResult result;
    TyxResult Pack(const PackTyxArgs& args) const override;
};

// $XDG_CONFIG_HOME/kavri/TYX.conf, where the store lives off Windows.
QString StoreFile();

class CreateDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a new dialog (modeless, so the test can drive it) and shows it.
    CTYXDlg& Open();
    void Close();

    QLineEdit* Edit(UINT id) const;
    QAbstractButton* Button(UINT id) const;
    // Clears the edit and types `text` into it, key by key.
    void Type(UINT id, const QString& text) const;
    void Click(UINT id) const;
    void SetChecked(UINT id, bool checked) const;
    void PressCreate() const { Click(IDOK); }

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
    std::unique_ptr<CTYXDlg> m_dialog;
    PackRecorder m_recorder;
    const SpritePacker* m_packer = &m_recorder; // null: the real packer

private:
    const ResourceSet* m_previousResources = nullptr;
};

} // namespace createtest
