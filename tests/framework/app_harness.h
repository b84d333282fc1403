// What every windowed test application shares: its main frame made and shown
// the same way, and everything closed again the way the program closes.
#pragma once

#include <QApplication>
#include <QMdiArea>

#include "framework/mdi_frame.h"
#include "framework/win_app.h"

// Makes `frame` the application's main window, 800 x 600 and shown; false
// when its creation fails.
inline bool ShowAsMainFrame(CWinApp& app, CMDIFrameWnd* frame, const char* title) {
    if (!frame->LoadFrame(title))
        return false;
    app.m_pMainWnd = frame;
    frame->resize(800, 600);
    frame->show();
    QApplication::processEvents();
    return true;
}

// Every document, then the main window, then the instance.
inline void CloseApplication(CWinApp& app) {
    app.CloseAllDocuments(false);
    delete app.m_pMainWnd.data();
    app.ExitInstance();
    QApplication::processEvents();
}

inline int DocumentWindowCount(const CMDIFrameWnd& frame) {
    return int(frame.GetMdiArea()->subWindowList().size());
}
