/*
 * Starts the application and answers its own menu commands. InitInstance sets the process-wide
 * version, icon and cursor hook, then the settings key and document template, then builds the main
 * frame and shows it last. Commands with no case in HandleCommand fall through to the base class.
 * RegisterShellFileTypes reads the document templates, so a template must be added before it runs
 * to be registered.
 */
#include "app/tyx_app.h"

#include <QApplication>

#include "app/about_dlg.h"
#include "app/child_frame.h"
#include "app/commands.h"
#include "app/create_command.h"
#include "app/desktop_registration.h"
#include "app/main_frame.h"
#include "app/view_tools.h"
#include "framework/doc_template.h"
#include "res/resource_ids.h"
#include "res/resource_types.h"
#include "res/version.h"
#include "viewer/qt_cursor_hook.h"
#include "viewer/tyx_doc.h"
#include "viewer/tyx_view.h"

namespace {

QString VersionText(const unsigned (&version)[4]) {
    return QString("%1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
}

} // namespace

CTyxApp::CTyxApp() : CWinApp(nullptr) {}

bool CTyxApp::InitApplication() {
    // A name that is already set wins over the resource title, and a missing title leaves the name
    // alone.
    if (const char* title = LoadResourceString(AFX_IDS_APP_TITLE); title && !m_pszAppName)
        SetAppName(title);
    return CWinApp::InitApplication();
}

BOOL CTyxApp::InitInstance() {
    QCoreApplication::setApplicationVersion(VersionText(TyxVersionBlock().fileVersion));
    QApplication::setWindowIcon(ResourceIcon(IDR_MAINFRAME));
    InstallQtCursorHook();

    // The key is set before the profile settings are loaded, because they are read from beneath
    // it.
    SetRegistryKey("kavri\\TYX\\1.0");
    LoadStdProfileSettings(4);
    AddDocTemplate(CMultiDocTemplate::Make<CTyxDoc, CChildFrame, CTyxView>(
        LoadResourceString(IDR_TYXTYPE), ResourceIcon(IDR_TYXTYPE)));

    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(LoadResourceString(IDR_MAINFRAME))) {
        // The frame is not yet m_pMainWnd, so it is still owned here and must be deleted before
        // start-up ends with FALSE.
        delete pMainFrame;
        return FALSE;
    }
    m_pMainWnd = pMainFrame;
    pMainFrame->setWindowIcon(ResourceIcon(IDR_MAINFRAME));
    pMainFrame->DragAcceptFiles(TRUE);
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    // Start-up opens nothing: no file named on the command line, no Create dialog.
    pMainFrame->show();
    return TRUE;
}

bool CTyxApp::HandleCommand(UINT nID, CommandStatus* pState) {
    switch (nID) {
    case ID_APP_ABOUT:
        return TakeCommand(pState, [this] { OnAppAbout(); });
    case ID_FILE_NEW:
        return TakeCommand(pState, [this] { OnFileNew(); });
    case ID_FILE_OPEN:
        return TakeCommand(pState, [this] { OnFileOpen(); });
    case ID_FILE_PRINT_SETUP:
        return TakeCommand(pState, [this] { OnFilePrintSetup(); });
    default:
        return CWinApp::HandleCommand(nID, pState);
    }
}

void CTyxApp::RegisterShellFileTypes(bool) {
    ShellFileType type;
    type.appName = QString::fromUtf8(m_pszAppName ? m_pszAppName : "tyx");
    type.program = QCoreApplication::applicationFilePath();
    type.appIcon = ResourceIcon(IDR_MAINFRAME).pixmap(32, 32).toImage();
    // One record serves every template: the program's name, path and icon stay, while the type id,
    // type name, extension and document icon are overwritten on each pass. A field added per
    // template must be set on every pass too, or the previous template's value carries over.
    for (const auto& docTemplate : GetDocTemplates()) {
        CString field;
        docTemplate->GetDocString(field, CMultiDocTemplate::regFileTypeId);
        type.typeId = QString::fromStdString(field.str());
        docTemplate->GetDocString(field, CMultiDocTemplate::regFileTypeName);
        type.typeName = QString::fromStdString(field.str());
        docTemplate->GetDocString(field, CMultiDocTemplate::filterExt);
        type.extension = QString::fromStdString(field.str());
        type.docIcon = docTemplate->GetIcon().pixmap(32, 32).toImage();
        if (!type.extension.isEmpty())
            RegisterShellFileType(type); // a refused registration is skipped silently
    }
}

void CTyxApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CTyxApp::OnFileNew() {
    RunCreateCommand();
}
