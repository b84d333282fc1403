#include "app/tyx_app.h"

#include <QCoreApplication>

#include "app/about_dlg.h"
#include "app/child_frame.h"
#include "app/create_command.h"
#include "app/main_frame.h"
#include "framework/command_line.h"
#include "framework/doc_template.h"
#include "res/resource_ids.h"
#include "res/version.h"
#include "viewer/qt_cursor_hook.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

namespace {

constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
static_assert(kMainFrameStyle == 0x00CF8000);

// A view that becomes active or inactive shows its document in the selection bar.
void LoadSelectionBarOnActivation(CTyxView&, CTyxDoc& doc, BOOL) {
    if (g_pMainFrame)
        g_pMainFrame->LoadSelectionBar(doc);
}

QString VersionText(const unsigned (&version)[4]) {
    return QString("%1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
}

} // namespace

CTyxApp::CTyxApp() : CWinApp(nullptr) {}

const MessageMap* CTyxApp::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommand(ID_APP_ABOUT, &CTyxApp::OnAppAbout),
        MapCommand(ID_FILE_NEW, &CTyxApp::OnFileNew),
        MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
        MapCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
    };
    static const MessageMap map{CWinApp::GetMessageMap(), entries};
    return &map;
}

BOOL CTyxApp::InitInstance() {
    QCoreApplication::setApplicationVersion(VersionText(TyxVersionBlock().fileVersion));
    InstallQtCursorHook();
    CTyxView::SetActivationHook(&LoadSelectionBarOnActivation);

    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("kavri\\TYX\\1.0");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(IDR_TYXTYPE, RuntimeClass<CTyxDoc>(),
                                         RuntimeClass<CChildFrame>(), RuntimeClass<CTyxView>()));

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr))
        return FALSE; // the frame has deleted itself
    m_pMainWnd = pMainFrame;
    pMainFrame->DragAcceptFiles(TRUE);
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    // Start-up opens nothing: no file named on the command line, no Create dialog.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

void CTyxApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CTyxApp::OnFileNew() {
    RunCreateCommand();
}
