#include "framework/win_app.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrinter>
#include <QSettings>
#include <algorithm>
#include <unistd.h>

#include "framework/command_line.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/frame_wnd.h"
#include "framework/registry.h"
#include "framework/resources.h"
#include "framework/shell.h"
#include "framework/view.h"
#include "framework/wnd.h"

namespace {

CWinApp* g_app = nullptr;

constexpr const char kRecentSection[] = "Recent File List";

QString ToQt(LPCTSTR text) {
    return QString::fromUtf8(text ? text : "");
}

} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

void AfxEnableControlContainer() {}

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    g_app = this;
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp() {
    delete m_pShellServer;
    if (g_app == this)
        g_app = nullptr;
}

const MessageMap* CWinApp::GetMessageMap() const {
    static const MessageEntry entries[] = {
        MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile),
        MapUpdate(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
        MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
    };
    static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
    return &map;
}

void CWinApp::SetCommandLine(std::vector<std::string> args) {
    m_args = std::move(args);
}

BOOL CWinApp::InitApplication() {
    if (!m_pszAppName) {
        const char* title = AfxLoadString(AFX_IDS_APP_TITLE);
        m_strAppName =
            title ? title
                  : (m_args.empty() ? ""
                                    : QFileInfo(ToQt(m_args[0].c_str())).baseName().toStdString());
        m_pszAppName = m_strAppName;
    }
    if (!m_pszProfileName) {
        m_strProfileName = m_pszAppName;
        m_pszProfileName = m_strProfileName;
    }
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    m_bRunning = true;
    const int code = QApplication::exec();
    m_bRunning = false;
    return code;
}

int CWinApp::ExitInstance() {
    if (m_bProfileLoaded)
        SaveStdProfileSettings();
    delete m_pShellServer;
    m_pShellServer = nullptr;
    m_printer.reset();
    m_icons.clear();
    return 0;
}

// --- profile ---

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    if (!m_pszProfileName && m_pszAppName) {
        m_strProfileName = m_pszAppName;
        m_pszProfileName = m_strProfileName;
    }
}

CString CWinApp::GetProfileKeyPath() const {
    if (!m_pszRegistryKey)
        return {};
    return CString("Software\\") + m_pszRegistryKey + "\\" +
           (m_pszProfileName ? m_pszProfileName : "");
}

std::unique_ptr<QSettings> CWinApp::OpenProfile(LPCTSTR lpszSection) const {
    std::unique_ptr<QSettings> settings = OpenUserRegistryKey(GetProfileKeyPath());
    if (settings && lpszSection)
        settings->beginGroup(ToQt(lpszSection));
    return settings;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    std::unique_ptr<QSettings> settings = OpenProfile(lpszSection);
    const QString fallback = ToQt(lpszDefault);
    if (!settings || !lpszEntry)
        return CString(fallback.toStdString());
    return CString(settings->value(ToQt(lpszEntry), fallback).toString().toStdString());
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    std::unique_ptr<QSettings> settings = OpenProfile(lpszSection);
    if (!settings || !lpszEntry)
        return FALSE;
    if (lpszValue)
        settings->setValue(ToQt(lpszEntry), ToQt(lpszValue));
    else
        settings->remove(ToQt(lpszEntry));
    settings->sync();
    return settings->status() == QSettings::NoError;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    std::unique_ptr<QSettings> settings = OpenProfile(lpszSection);
    if (!settings || !lpszEntry)
        return UINT(nDefault);
    bool ok = false;
    const int value = settings->value(ToQt(lpszEntry)).toInt(&ok);
    return UINT(ok ? value : nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    CString text;
    text.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    m_nMaxMRU = std::min(nMaxMRU, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    m_bProfileLoaded = true;
    m_recentFiles.clear();
    for (UINT index = 1; index <= m_nMaxMRU; ++index) {
        CString entry;
        entry.Format("File%u", index);
        const CString path = GetProfileString(kRecentSection, entry, "");
        if (!path.IsEmpty())
            m_recentFiles.push_back(path);
    }
}

void CWinApp::SaveStdProfileSettings() {
    std::unique_ptr<QSettings> settings = OpenProfile(kRecentSection);
    if (!settings)
        return;
    settings->remove(""); // the whole list, then what it holds now
    for (size_t index = 0; index < m_recentFiles.size(); ++index)
        settings->setValue(QString("File%1").arg(index + 1), ToQt(m_recentFiles[index]));
    settings->sync();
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

// --- documents ---

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName || m_templates.empty())
        return nullptr;
    for (const auto& docTemplate : m_templates)
        if (CDocument* open = docTemplate->FindDocument(lpszFileName)) {
            // Already open: its first window comes to the front.
            if (!open->GetViews().empty())
                if (CFrameWnd* frame = open->GetViews().front()->GetParentFrame())
                    frame->ActivateFrame();
            return open;
        }
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified() {
    for (const auto& docTemplate : m_templates)
        for (CDocument* doc : docTemplate->GetDocuments())
            if (!doc->SaveModified())
                return FALSE;
    return TRUE;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    QStringList filters;
    const std::vector<CDocTemplate*> templates = [&] {
        std::vector<CDocTemplate*> all;
        if (pTemplate)
            all.push_back(pTemplate);
        else
            for (const auto& each : m_templates)
                all.push_back(each.get());
        return all;
    }();
    for (CDocTemplate* each : templates) {
        CString name;
        if (each->GetDocString(name, CDocTemplate::filterName))
            filters << ToQt(name);
    }
    filters << "All Files (*)";
    QWidget* parent = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    const QString chosen =
        bOpenFileDialog
            ? QFileDialog::getOpenFileName(parent, "Open", ToQt(fileName), filters.join(";;"))
            : QFileDialog::getSaveFileName(parent, "Save As", ToQt(fileName), filters.join(";;"));
    if (chosen.isEmpty())
        return FALSE;
    fileName = QFile::encodeName(chosen).toStdString();
    return TRUE;
}

void CWinApp::OnFileOpen() {
    CString fileName;
    if (DoPromptFileName(fileName, 0, 0, TRUE, nullptr))
        OpenDocumentFile(fileName);
}

void CWinApp::OnFilePrintSetup() {
    QPageSetupDialog dialog(&GetPrinter(), m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr);
    dialog.exec();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->OnClose();
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    const size_t index = nID - ID_FILE_MRU_FILE1;
    if (index >= m_recentFiles.size())
        return;
    const CString path = m_recentFiles[index];
    if (!OpenDocumentFile(path))
        std::erase(m_recentFiles, path); // it cannot be opened any more
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_recentFiles.empty());
}

// --- shell ---

CString CWinApp::GetShellServerName() const {
    return CString(m_pszAppName ? m_pszAppName : "app") + "-open-" +
           std::to_string(unsigned(getuid()));
}

void CWinApp::EnableShellOpen() {
    if (m_pShellServer)
        return;
    auto* server = new QLocalServer;
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ToQt(GetShellServerName());
    if (!server->listen(name)) {
        // A socket left by a program that ended without removing it.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return;
        }
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [this] { OnShellConnection(); });
    m_pShellServer = server;
}

void CWinApp::OnShellConnection() {
    while (QLocalSocket* socket = m_pShellServer->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto openLines = [this, buffer](bool all) {
            qsizetype end;
            while ((end = buffer->indexOf('\n')) >= 0 || (all && !buffer->isEmpty())) {
                const QByteArray line = end >= 0 ? buffer->left(end) : *buffer;
                buffer->remove(0, end >= 0 ? end + 1 : buffer->size());
                if (!line.isEmpty())
                    OpenDocumentFile(line.constData());
            }
        };
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, openLines] {
            *buffer += socket->readAll();
            openLines(false);
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer, openLines] {
            *buffer += socket->readAll();
            openLines(true);
            socket->deleteLater();
        });
    }
}

void CWinApp::RegisterShellFileTypes(BOOL) {
    ShellFileType type;
    type.appName = ToQt(m_pszAppName);
    type.program = QCoreApplication::applicationFilePath();
    if (m_pMainWnd)
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            if (HICON icon = LoadIcon(frame->m_nIDHelp))
                type.appIcon = icon->pixmap(32, 32).toImage();
    for (const auto& docTemplate : m_templates) {
        CString field;
        docTemplate->GetDocString(field, CDocTemplate::regFileTypeId);
        type.typeId = ToQt(field);
        docTemplate->GetDocString(field, CDocTemplate::regFileTypeName);
        type.typeName = ToQt(field);
        docTemplate->GetDocString(field, CDocTemplate::filterExt);
        type.extension = ToQt(field);
        if (HICON icon = LoadIcon(docTemplate->GetResourceId()))
            type.docIcon = icon->pixmap(32, 32).toImage();
        if (!type.extension.isEmpty())
            RegisterShellFileType(type); // refused registration is skipped silently
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (size_t index = 1; index < m_args.size(); ++index) {
        const std::string& arg = m_args[index];
        const bool flag = arg.size() > 1 && arg[0] == '-';
        const char* param = arg.c_str() + (flag ? arg.find_first_not_of('-') : 0);
        rCmdInfo.ParseParam(param, flag, index + 1 == m_args.size());
    }
}

std::vector<CString> CWinApp::GetShellOpenFiles() const {
    std::vector<CString> files;
    bool inRequest = false;
    for (size_t index = 1; index < m_args.size(); ++index) {
        const std::string& arg = m_args[index];
        if (arg == "--open")
            inRequest = true;
        else if (!arg.empty() && arg[0] == '-')
            inRequest = false;
        else if (inRequest)
            files.emplace_back(arg);
    }
    return files;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* doc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (!doc)
            return FALSE;
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        doc->OnCloseDocument();
        return FALSE; // printed: the program ends
    }
    default:
        return TRUE;
    }
}

// --- resources ---

HICON CWinApp::LoadIcon(UINT nIDResource) {
    for (const auto& entry : m_icons)
        if (entry.first == nIDResource)
            return entry.second.get();
    const IconResource* resource = AfxFindIcon(nIDResource);
    if (!resource || !resource->xpm)
        return nullptr;
    m_icons.emplace_back(nIDResource, std::make_unique<QIcon>(QPixmap(resource->xpm)));
    return m_icons.back().second.get();
}

QPrinter& CWinApp::GetPrinter() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}
