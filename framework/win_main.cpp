/*
 * Runs the program from start to exit code: it prepares the application object, tries to pass
 * shell files to a running copy, and otherwise initialises, runs the loop and tears down.
 */
#include <QApplication>
#include <QStringList>

#include "framework/shell.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

int AfxWinMain(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false); // the end of the main frame ends the loop
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // Copied after QApplication has taken the options it recognises out of argv.
    std::vector<std::string> args(argv, argv + argc);
    app->SetCommandLine(args);
    app->InitApplication();

    // `--open FILE...` from the shell: hand the files to a running program.
    const std::vector<CString> shellFiles = app->GetShellOpenFiles();
    QStringList files;
    for (const CString& file : shellFiles)
        files << QString::fromUtf8(file.GetString());
    if (!files.isEmpty() &&
        SendShellOpenRequest(QString::fromUtf8(app->GetShellServerName().GetString()), files))
        return 0;

    int code = 0;
    if (app->InitInstance()) {
        if (app->IsShellOpenEnabled())
            for (const CString& file : shellFiles)
                app->OpenDocumentFile(file);
        if (app->m_pMainWnd)
            code = app->Run();
    }
    if (CWnd* main = app->m_pMainWnd)
        main->DestroyWindow();
    const int exitCode = app->ExitInstance();
    // A non-zero loop result wins: 3 and 5 give 3, while 0 and 5 give 5.
    return code ? code : exitCode;
}
