// The application object (win_app.cpp): the profile under the registry key
// with the recent-file list (profile.cpp), the document templates, the commands every
// application has (Open, Print Setup, the recent files, Exit), the command
// line's shell open files and the shell's open requests (shell_open.cpp).
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "framework/command.h"
#include "framework/cstring.h"

class CDocument;
class CMultiDocTemplate;
class QLocalServer;
class QPrinter;
class SettingsKey;
class QTimer;

class CWinApp : public CommandTarget {
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }
    // The name: the one given, else the program file's.
    virtual bool InitApplication();
    void SetAppName(const char* name) { m_strAppName = name ? name : ""; }
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance(); // saves the recent-file list

    bool HandleCommand(UINT nID, CommandStatus* pState) override;
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    // Profile: "Software\<key>\<app name>"; null: no profile.
    void SetRegistryKey(const char* lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void AddToRecentFileList(const char* lpszPathName);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }

    void AddDocTemplate(CMultiDocTemplate* pTemplate); // the application owns it
    // Opens the file (or brings its open document's window forward).
    CDocument* OpenDocumentFile(const char* lpszFileName);
    void CloseAllDocuments(bool bEndSession);

    // Listens for the open requests of later starts, unless a running copy
    // answers on the socket already; that copy keeps it, and this one takes
    // it over once nobody answers any more.
    void EnableShellOpen();
    bool IsShellOpenEnabled() const { return m_pShellServer != nullptr; }
    std::string GetShellServerName() const;
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetDocTemplates() const {
        return m_templates;
    }

    QPrinter& GetPrinter();

    const char* m_pszAppName = nullptr;
    QPointer<QWidget> m_pMainWnd;

private:
    std::unique_ptr<SettingsKey> OpenProfile() const; // null without a registry key
    void SaveRecentFiles() const;
    void ListenForShellOpen();
    std::vector<std::string> m_args;
    std::string m_strAppName;
    std::string m_strRegistryKey;
    UINT m_nMaxMRU = 0;
    std::vector<CString> m_recentFiles;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    QLocalServer* m_pShellServer = nullptr;
    std::unique_ptr<QTimer> m_shellRetry;
    std::unique_ptr<QPrinter> m_printer;
};

CWinApp* AfxGetApp();

// The socket name of `appName` for this user and desktop session.
QString ShellServerName(const QString& appName);
// Hands `files` to the program listening on `serverName`; false when none
// answers or it does not confirm, by hanging up, that it has them.
bool SendShellOpenRequest(const QString& serverName, const QStringList& files);
