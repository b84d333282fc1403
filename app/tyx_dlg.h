// The Create dialog: names a sprite's image, geometry, options and output
// file, and packs it at each press of Create until it is closed.
#pragma once

#include <span>

#include "app/browse_edit.h"
#include "app/create_feedback.h"
#include "app/sprite_packer.h"
#include "container/create_paths.h"
#include "framework/cstring.h"
#include "framework/dialog.h"
#include "res/dialog_create.h"

class CTYXDlg : public CDialog {
public:
    // `packer`: what Create packs with (null: the real packer); not owned.
    explicit CTYXDlg(QWidget* pParent = nullptr, const SpritePacker* packer = nullptr);

    CString m_strBaseFileName;
    BOOL m_bHasMask = FALSE;
    BOOL m_bMultipleViews = FALSE;
    CString m_strOutputFile;
    int m_nNumberCycles = 0;
    SpritePlacement m_placement; // passed to the packer unchanged
    CString m_strMaskFile;
    int m_nScale = kScaleOutdoors;
    CBrowseEdit m_editBaseFileName;
    CBrowseEdit m_editMaskFile;
    CBrowseEdit m_editOutputFile;
    // Under the buttons after a Create: the path written and Open, or the
    // member file that could not be read.
    CCreateFeedback* m_pFeedback = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void OnArea();
    void OnCloseup();
    void OnIndoors();
    void OnOutdoors();

private:
    void RememberPaths();
    // The numbers, scale and check boxes, beside the paths.
    void RememberValues();
    void LoadRememberedValues();
    struct IntegerValue {
        const char* name;
        int& (*field)(CTYXDlg&);
    };
    static std::span<const IntegerValue> IntegerValues();
    CreateValues Values() const;
    void Pack();
    CreateOutcome PackMembers(const CreateValues& values) const;
    CreateOutcome PackFromArt(const CreateValues& values) const;
    void PlaceFeedback();

    const SpritePacker* m_packer;
};
