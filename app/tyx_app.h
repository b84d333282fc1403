// The application object: registers the TYX document type, makes and shows
// the main frame and registers the type with the desktop. Documents come
// only from files; File New runs the Create dialog.
#pragma once

#include "framework/win_app.h"

class CTyxApp : public CWinApp {
public:
    CTyxApp();
    bool InitApplication() override; // the name is string AFX_IDS_APP_TITLE
    BOOL InitInstance() override;
    // About, New, Open, Print Setup; then the framework's commands.
    bool HandleCommand(UINT nID, CommandStatus* pState) override;

    // The document type's desktop registration, from the template string.
    void RegisterShellFileTypes(bool bCompat = false);

    void OnAppAbout();
    void OnFileNew();
};
