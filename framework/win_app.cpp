#include "framework/win_app.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLocalServer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <algorithm>

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/registry.h"
#include "framework/shell.h"
#include "framework/view.h"

namespace {

CWinApp* g_app = nullptr;
constexpr const char kRecentGroup[] = "Recent File List";
constexpr int kShellRetryMs = 1000;

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (!g_app)
        g_app = this;
    if (lpszAppName)
        m_strAppName = lpszAppName;
}

CWinApp::~CWinApp() {
    delete m_pShellServer;
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication() {
    if (m_strAppName.empty()) {
        m_strAppName =
            m_args.empty() ? "app" : QFileInfo(ToQt(m_args[0])).baseName().toStdString();
    }
    m_pszAppName = m_strAppName.c_str();
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    if (m_nMaxMRU > 0)
        if (std::unique_ptr<QSettings> profile = OpenProfile()) {
            profile->remove(kRecentGroup);
            for (size_t i = 0; i < m_recentFiles.size(); ++i)
                profile->setValue(QString("%1/File%2").arg(kRecentGroup).arg(i + 1),
                                  ToQt(m_recentFiles[i].str()));
            profile->sync();
        }
    delete m_pShellServer;
    m_pShellServer = nullptr;
    m_shellRetry.reset();
    m_printer.reset();
    return 0;
}

bool CWinApp::OnCmdMsg(UINT nID, CCmdUI* pState) {
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_FILE16) {
        const size_t index = nID - ID_FILE_MRU_FILE1;
        return TakeCommand(
            pState,
            [this, index] {
                if (index >= m_recentFiles.size())
                    return;
                const CString path = m_recentFiles[index];
                if (!OpenDocumentFile(path))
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
            filters << ToQt(name.str());
    }
    filters << "All Files (*)";
    const QString chosen =
        QFileDialog::getOpenFileName(m_pMainWnd, "Open", QString(), filters.join(";;"));
    if (!chosen.isEmpty())
        OpenDocumentFile(QFile::encodeName(chosen).constData());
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

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
}

std::unique_ptr<QSettings> CWinApp::OpenProfile() const {
    if (m_strRegistryKey.empty())
        return nullptr;
    return OpenUserRegistryKey(
        ("Software\\" + m_strRegistryKey + "\\" + (m_pszAppName ? m_pszAppName : "")).c_str());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    m_nMaxMRU = std::min(nMaxMRU, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    m_recentFiles.clear();
    std::unique_ptr<QSettings> profile = OpenProfile();
    for (UINT i = 1; profile && i <= m_nMaxMRU; ++i) {
        const QString path = profile->value(QString("%1/File%2").arg(kRecentGroup).arg(i)).toString();
        if (!path.isEmpty())
            m_recentFiles.emplace_back(path.toStdString());
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_nMaxMRU == 0 || !lpszPathName || !*lpszPathName)
        return;
    const CString path(lpszPathName);
    std::erase(m_recentFiles, path);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* pTemplate) {
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName || m_templates.empty())
        return nullptr;
    for (const auto& docTemplate : m_templates)
        if (CDocument* open = docTemplate->FindDocument(lpszFileName)) {
            if (!open->GetViews().empty())
                if (auto* frame = open->GetViews().front()->GetParentFrame())
                    if (QMdiArea* area = AfxGetMdiArea())
                        area->setActiveSubWindow(static_cast<QMdiSubWindow*>(frame));
            return open;
        }
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::CloseAllDocuments(BOOL) {
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

std::vector<CString> CWinApp::GetShellOpenFiles() const {
    std::vector<CString> files;
    bool inRequest = false;
    for (size_t i = 1; i < m_args.size(); ++i) {
        const std::string& arg = m_args[i];
        if (arg == "--open")
            inRequest = true;
        else if (!arg.empty() && arg[0] == '-')
            inRequest = false;
        else if (inRequest)
            files.emplace_back(arg);
    }
    return files;
}

CString CWinApp::GetShellServerName() const {
    return ShellServerName(m_pszAppName ? m_pszAppName : "app").toStdString();
}

void CWinApp::EnableShellOpen() {
    if (m_pShellServer || m_shellRetry)
        return;
    ListenForShellOpen();
    if (m_pShellServer)
        return;
    // Another copy answers: it keeps the socket until it goes.
    auto* retry = new QTimer;
    m_shellRetry.reset(retry);
    QObject::connect(retry, &QTimer::timeout, retry, [this] {
        ListenForShellOpen();
        if (m_pShellServer)
            m_shellRetry.release()->deleteLater();
    });
    retry->start(kShellRetryMs);
}

void CWinApp::ListenForShellOpen() {
    m_pShellServer = ClaimShellSocket(ToQt(GetShellServerName().str()), [this](const QString& file) {
        OpenDocumentFile(QFile::encodeName(file).constData());
    });
}

QPrinter& CWinApp::GetPrinter() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

int AfxWinMain(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetCommandLine(std::vector<std::string>(argv, argv + argc));
    app->InitApplication();
    const std::vector<CString> shellFiles = app->GetShellOpenFiles();
    QStringList files;
    for (const CString& file : shellFiles)
        files << QString::fromStdString(file.str());
    if (!files.isEmpty() &&
        SendShellOpenRequest(QString::fromStdString(app->GetShellServerName().str()), files))
        return 0;
    int code = 0;
    if (app->InitInstance() && app->m_pMainWnd) {
        for (const CString& file : shellFiles)
            app->OpenDocumentFile(file);
        QObject::connect(app->m_pMainWnd.data(), &QObject::destroyed, &qtApp,
                         &QCoreApplication::quit);
        code = QApplication::exec();
    }
    delete app->m_pMainWnd.data();
    const int exitCode = app->ExitInstance();
    return code ? code : exitCode;
}
