// The application object: registers the TYX document type, makes and shows
// the main frame and registers the type with the desktop. Documents come
// only from files; File New runs the Create dialog.
#pragma once

#include "framework/win_app.h"

class CTyxApp : public CWinApp {
public:
    CTyxApp();
    static constexpr const char kClassName[] = "CTyxApp";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CTyxApp>(); }
    const MessageMap* GetMessageMap() const override;

    BOOL InitInstance() override;

    void OnAppAbout();
    void OnFileNew();
};
