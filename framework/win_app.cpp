/*
 * Keeps the application object from start-up to exit: its name, its commands, its document
 * templates and its printer. InitApplication must run before m_pszAppName is of use, and
 * ExitInstance saves the recent files and lets go of the socket and printer. File Open and the
 * recent-file commands both end in OpenDocumentFile, which looks for an already open document
 * first.
 */
#include "framework/win_app.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocalServer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <algorithm>

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/settings.h"
#include "framework/utf8_path.h"
#include "framework/view.h"

namespace {

CWinApp* g_app = nullptr;

} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

CWinApp::CWinApp(const char* lpszAppName) {
    // The first object built becomes the one AfxGetApp gives; a later one leaves it alone, and the
    // destructor clears it only for its holder.
    if (!g_app)
        g_app = this;
    if (lpszAppName)
        m_strAppName = lpszAppName;
}

CWinApp::~CWinApp() {
    // Does nothing after ExitInstance, which nulls the pointer; it matters when the object goes
    // without that call.
    delete m_pShellServer;
    m_templates.clear(); // before the rest of the application goes
    if (g_app == this)
        g_app = nullptr;
}

bool CWinApp::InitApplication() {
    if (m_strAppName.empty())
        m_strAppName =
            m_args.empty() ? "app" : Utf8Path(QFileInfo(QStringFromUtf8Path(m_args[0])).baseName());
    // Borrows the string's buffer, so changing m_strAppName later calls for setting this pointer
    // again.
    m_pszAppName = m_strAppName.c_str();
    return TRUE;
}

int CWinApp::ExitInstance() {
    SaveRecentFiles();
    delete m_pShellServer;
    m_pShellServer = nullptr;
    // A retry timer still waiting for the socket could otherwise claim it again after the server
    // is gone.
    m_shellRetry.reset();
    m_printer.reset();
    return 0;
}

bool CWinApp::HandleCommand(UINT nID, CommandStatus* pState) {
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16) {
        const size_t index = nID - ID_FILE_MRU_FILE1;
        return TakeCommand(
            pState,
            [this, index] {
                // A copy, not a reference: opening may change the list, and the erase below must
                // not compare against an element it is moving.
                const CString path = index < m_recentFiles.size() ? m_recentFiles[index] : "";
                if (!path.IsEmpty() && !OpenDocumentFile(path.c_str()))
                    std::erase(m_recentFiles, path); // it cannot be opened any more
            },
            index < m_recentFiles.size());
    }
    if (nID == ID_APP_EXIT)
        return TakeCommand(pState, [this] { OnAppExit(); });
    return false;
}

void CWinApp::OnFileOpen() {
    QStringList filters;
    for (const auto& docTemplate : m_templates) {
        CString name;
        if (docTemplate->GetDocString(name, CMultiDocTemplate::filterName))
            filters << QString::fromStdString(name);
    }
    filters << "All Files (*)";
    const QString chosen =
        QFileDialog::getOpenFileName(m_pMainWnd, "Open", QString(), filters.join(";;"));
    if (!chosen.isEmpty())
        OpenDocumentFile(Utf8Path(chosen).c_str());
}

void CWinApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&GetPrinter(), m_pMainWnd);
    dialog.exec();
}

void CWinApp::OnAppExit() {
    // After the menu or key that asked has finished with its event.
    if (m_pMainWnd)
        QMetaObject::invokeMethod(m_pMainWnd.data(), &QWidget::close, Qt::QueuedConnection);
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* pTemplate) {
    // The list takes ownership, so the pointer must come from new and be added only once.
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName) {
    if (!lpszFileName || !*lpszFileName || m_templates.empty())
        return nullptr;
    // Every template is searched before anything is opened, so a file has no second document made
    // by the front template while another template holds it.
    for (const auto& docTemplate : m_templates)
        if (CDocument* open = docTemplate->FindDocument(lpszFileName)) {
            // A document without a view, or whose view sits in no MDI window, is still returned;
            // only the activation is skipped.
            if (!open->GetViews().empty())
                if (auto* frame = open->GetViews().front()->GetParentFrame())
                    if (QMdiArea* area = MainMdiArea())
                        area->setActiveSubWindow(static_cast<QMdiSubWindow*>(frame));
            return open;
        }
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::CloseAllDocuments(bool) {
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

QPrinter& CWinApp::GetPrinter() {
    // Made on first use and then kept, so choices from Print Setup carry over to later printing.
    // The reference ends with ExitInstance.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}
