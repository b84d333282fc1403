/*
 * Keeps the application-wide state: the document templates, the recent-file list, the shared
 * printer and the socket for open requests. The File Open dialog, recent-file commands and socket
 * requests all end in OpenDocumentFile, which reuses an open document before it loads one.
 * InitApplication should run before the profile or the socket is used, since both names are built
 * from m_pszAppName. LoadStdProfileSettings reads the recent list and ExitInstance writes it back.
 */
#include "framework/win_app.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <algorithm>

#ifndef _WIN32
#endif

#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/view.h"
#include "platform/current_user.h"

namespace {

CWinApp* g_app = nullptr;
constexpr const char kRecentGroup[] = "Recent File List";
constexpr int kShellRetryMs = 1000;

// The request is the file names, a line each, until the sender disconnects.
void ServeConnection(QLocalSocket* socket, std::function<void(const QString&)> open) {
    // Reading waits until the sender has gone, so no name can arrive cut in half. The newline at
    // the end yields an empty last piece, which is skipped.
    auto finish = [socket, open] {
        for (const QByteArray& line : socket->readAll().split('\n'))
            if (!line.isEmpty())
                open(QFile::decodeName(line));
        socket->deleteLater();
    };
    // A quick sender may have disconnected before the connection is taken up; its signal would not
    // come again, so the request is handled at once.
    if (socket->state() == QLocalSocket::UnconnectedState)
        finish();
    else
        QObject::connect(socket, &QLocalSocket::disconnected, socket, finish);
}

bool Answers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    // Blocks for up to half a second; the probe carries no data and so causes no open at the other
    // end.
    const bool answered = probe.waitForConnected(500);
    probe.abort();
    return answered;
}

// Listens on `name`, passing each requested file to `open`. Null when
// another program answers there (its socket is left alone); a socket nobody
// answers on is stale and is replaced.
QLocalServer* ClaimShellSocket(const QString& name, std::function<void(const QString&)> open) {
    // Listening would put a new socket in place of one that still answers.
    if (Answers(name))
        return nullptr;
    auto server = std::make_unique<QLocalServer>();
    // Must be set before listen, which creates the socket with these rights.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        QLocalServer::removeServer(name); // left by a program that ended without removing it
        if (!server->listen(name))
            return nullptr;
    }
    QLocalServer* listening = server.release();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, open] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket* socket = listening->nextPendingConnection())
            ServeConnection(socket, open);
    });
    return listening;
}

} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    // The first application object stays the global one; a later one neither replaces it nor
    // clears it when destroyed.
    if (!g_app)
        g_app = this;
    if (lpszAppName)
        m_strAppName = lpszAppName;
}

CWinApp::~CWinApp() {
    // The server goes before the templates, so no request can arrive for templates that are
    // already cleared. After ExitInstance this pointer is null and the delete does nothing.
    delete m_pShellServer;
    m_templates.clear(); // before the rest of the application goes
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitApplication() {
    // Without a given name the program's file name serves: "/opt/bin/demo.exe" gives "demo".
    if (m_strAppName.empty())
        m_strAppName = m_args.empty()
                           ? "app"
                           : QFileInfo(QString::fromStdString(m_args[0])).baseName().toStdString();
    // Points into m_strAppName, so that string must not change afterwards.
    m_pszAppName = m_strAppName.c_str();
    return TRUE;
}

int CWinApp::ExitInstance() {
    // With a maximum of 0 the list is not in use, and whatever the profile holds is left alone.
    if (m_nMaxMRU > 0)
        if (std::unique_ptr<QSettings> profile = OpenProfile()) {
            // The whole group is removed first, or a list that shrank from five files to three
            // would leave File4 and File5 behind.
            profile->remove(kRecentGroup);
            for (size_t i = 0; i < m_recentFiles.size(); ++i)
                profile->setValue(QString("%1/File%2").arg(kRecentGroup).arg(i + 1),
                                  QString::fromStdString(m_recentFiles[i]));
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
        // Ids map straight to positions: ID_FILE_MRU_FILE1 + 2 is m_recentFiles[2].
        const size_t index = nID - ID_FILE_MRU_FILE1;
        return TakeCommand(
            pState,
            [this, index] {
                // A copy is taken because opening a file may change m_recentFiles, and the same
                // path is needed afterwards to erase it.
                const CString path = index < m_recentFiles.size() ? m_recentFiles[index] : "";
                if (!path.IsEmpty() && !OpenDocumentFile(path))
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
        // A template without a filter name adds no line to the dialog.
        if (docTemplate->GetDocString(name, CMultiDocTemplate::filterName))
            filters << QString::fromStdString(name);
    }
    filters << "All Files (*)";
    const QString chosen =
        QFileDialog::getOpenFileName(m_pMainWnd, "Open", QString(), filters.join(";;"));
    // A cancelled dialog gives an empty name.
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

std::unique_ptr<QSettings> CWinApp::OpenProfile() const {
    // No registry key means no profile; callers take null as nothing to load or save. An empty
    // application name leaves two path parts, which OpenUserRegistryKey also answers with null.
    if (m_strRegistryKey.empty())
        return nullptr;
    return OpenUserRegistryKey(
        ("Software\\" + m_strRegistryKey + "\\" + (m_pszAppName ? m_pszAppName : "")).c_str());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // Capped at the size of the command id range, so that every listed file has an id.
    m_nMaxMRU = std::min(nMaxMRU, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    m_recentFiles.clear();
    std::unique_ptr<QSettings> profile = OpenProfile();
    // Gaps close up: if File1 and File3 are stored, they become positions 0 and 1.
    for (UINT i = 1; profile && i <= m_nMaxMRU; ++i) {
        const QString path =
            profile->value(QString("%1/File%2").arg(kRecentGroup).arg(i)).toString();
        if (!path.isEmpty())
            m_recentFiles.emplace_back(path.toStdString());
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_nMaxMRU == 0 || !lpszPathName || !*lpszPathName)
        return;
    const CString path(lpszPathName);
    // Erasing first moves a known path to the front instead of listing it twice. With a maximum of
    // 3 and the list a, b, c, adding c gives c, a, b; adding d instead gives d, a, b and drops c.
    std::erase(m_recentFiles, path);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
}

// The order of calls matters: the first template added is the one that loads files not yet open.
void CWinApp::AddDocTemplate(CMultiDocTemplate* pTemplate) {
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (!lpszFileName || !*lpszFileName || m_templates.empty())
        return nullptr;
    // All templates are searched, so a file already open in one of them is brought to the front
    // and not loaded again. A document without views is returned with no window activated.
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

CString CWinApp::GetShellServerName() const {
    return ShellServerName(m_pszAppName ? m_pszAppName : "app").toStdString();
}

void CWinApp::EnableShellOpen() {
    // Repeated calls do nothing while the socket is held or a retry is running.
    if (m_pShellServer || (m_shellRetry && m_shellRetry->isActive()))
        return;
    ListenForShellOpen();
    if (m_pShellServer)
        return;
    // Another copy answers: it keeps the socket until it goes.
    m_shellRetry = std::make_unique<QTimer>();
    QObject::connect(m_shellRetry.get(), &QTimer::timeout, m_shellRetry.get(), [this] {
        // Tries once a second until the name is free. The timer is stopped and not destroyed here,
        // since destroying it would remove this lambda while it runs.
        ListenForShellOpen();
        if (m_pShellServer)
            m_shellRetry->stop();
    });
    m_shellRetry->start(kShellRetryMs);
}

void CWinApp::ListenForShellOpen() {
    // Overwrites the pointer without deleting, so it may be called just while no server is held;
    // both callers see to that. A failed claim leaves null.
    m_pShellServer =
        ClaimShellSocket(QString::fromStdString(GetShellServerName()), [this](const QString& file) {
            OpenDocumentFile(QFile::encodeName(file).constData());
        });
}

// Created at first use and then shared by page setup, printing and preview, so settings carry over
// between them until ExitInstance drops it.
QPrinter& CWinApp::GetPrinter() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

std::unique_ptr<QSettings> OpenUserRegistryKey(const char* keyPath) {
    const QStringList parts =
        QString::fromUtf8(keyPath ? keyPath : "").split('\\', Qt::SkipEmptyParts);
    // "Software\A\B" is the shortest path accepted and opens the top level; a further "\C\D"
    // selects the group "C/D".
    if (parts.size() < 3 || parts.front().compare("Software", Qt::CaseInsensitive) != 0)
        return nullptr;
    // Native: the registry on Windows, <product>.conf (INI text) elsewhere.
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                parts[1], parts[2]);
    if (parts.size() > 3)
        settings->beginGroup(parts.mid(3).join('/'));
    return settings;
}

QString ShellServerName(const QString& appName) {
    // The user's key keeps the sockets of two users on one machine apart.
    return appName + "-open-" + QString::fromStdString(CurrentUserKey());
}

bool SendShellOpenRequest(const QString& serverName, const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(2000))
        return false;
    QByteArray request;
    // The receiver may run in another directory, so relative names are resolved here.
    for (const QString& file : files)
        request += QFile::encodeName(QFileInfo(file).absoluteFilePath()) + '\n';
    socket.write(request);
    // A false wait can also mean that everything had already been sent, which the empty buffer
    // shows.
    const bool written = socket.waitForBytesWritten(5000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    // Closing may still be under way, so the sender stays up to two seconds for it to complete.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return written;
}
