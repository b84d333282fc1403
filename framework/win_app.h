// The application object: one static object of a class derived from
// CWinApp. AfxWinMain (the program's main) makes the Qt application, runs
// InitInstance, the event loop until the main frame is gone, ExitInstance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/cmd_target.h"
#include "framework/cstring.h"

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CWnd;
class QLocalServer;
class QPrinter;
class QSettings;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes string AFX_IDS_APP_TITLE (when
    // InitApplication runs).
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    static constexpr const char kClassName[] = "CWinApp";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CWinApp>(); }
    const MessageMap* GetMessageMap() const override;

    // Framework start-up before InitInstance: the command line (argv[0] is
    // the program) and the application name.
    void SetCommandLine(std::vector<std::string> args);
    BOOL InitApplication();
    virtual BOOL InitInstance(); // TRUE runs the event loop, FALSE ends the program
    virtual int Run();           // the event loop
    bool IsRunning() const { return m_bRunning; }
    virtual int ExitInstance(); // saves the recent-file list; gives the exit code

    // Profile: the registry key is "Software\<key>\<application name>"
    // (QSettings; see OpenUserRegistryKey).
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4); // reads the recent-file list
    void SaveStdProfileSettings();
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // "Software\<registry key>\<profile name>", or empty before SetRegistryKey.
    CString GetProfileKeyPath() const;

    // Documents. The application owns its templates.
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const {
        return m_templates;
    }
    // Opens a file as a document (an open one is only activated); null when
    // it cannot be opened. File Open, recent files, dropped files and the
    // shell's open request all come here.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
    UINT GetRecentFileLimit() const { return m_nMaxMRU; }
    // Asks for a file name (the open dialog on the templates' filters). FALSE: cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);

    // Shell: answers `tyx --open FILE...` requests of later starts (a local
    // socket) and registers the document type with the desktop.
    void EnableShellOpen();
    BOOL IsShellOpenEnabled() const { return m_pShellServer != nullptr; }
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    // The name of the local socket of the shell's open requests.
    CString GetShellServerName() const;
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The files of a `--open` request on this program's command line.
    std::vector<CString> GetShellOpenFiles() const;

    // Icons of the resource tables, loaded once (null: no such icon).
    HICON LoadIcon(UINT nIDResource);
    // The printer of Print, Print Setup and Print Preview.
    QPrinter& GetPrinter();
    void Enable3dControls() {}

    // Command handlers the application's map may name.
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1; // SW_SHOWNORMAL

private:
    void OnShellConnection();
    std::unique_ptr<QSettings> OpenProfile(LPCTSTR lpszSection) const;

    CString m_strAppName, m_strRegistryKey, m_strProfileName;
    std::vector<std::string> m_args;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxMRU = 0;
    bool m_bProfileLoaded = false;
    bool m_bRunning = false;
    std::unique_ptr<QPrinter> m_printer;
    std::vector<std::pair<UINT, std::unique_ptr<QIcon>>> m_icons;
    QLocalServer* m_pShellServer = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
void AfxEnableControlContainer();

// The program's entry: call from main() after AfxSetResources.
int AfxWinMain(int argc, char** argv);
