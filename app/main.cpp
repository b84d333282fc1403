// The desktop program: the one application object and the entry point. A
// start with `--open FILE...` hands its files to a running copy and ends;
// otherwise InitInstance, the files, the event loop, ExitInstance.
#include <QApplication>
#include <QStringList>

#include "app/tyx_app.h"
#include "framework/utf8_path.h"
#include "framework/win_app.h"
#include "res/resource_types.h"
#include "res/tyx_resources.h"

static CTyxApp theApp;

// The files of `--open FILE...` on the command line.
std::vector<std::string> ShellOpenFiles(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool inRequest = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--open")
            inRequest = true;
        else if (!arg.empty() && arg[0] == '-')
            inRequest = false;
        else if (inRequest)
            files.emplace_back(arg);
    }
    return files;
}

// The command line in UTF-8, as the logic layers take paths. Not `argv`
// itself: on Windows that is in the local code page, which loses every name
// outside it; Qt reads the wide command line there.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> args;
    for (const QString& arg : QCoreApplication::arguments())
        args.push_back(Utf8Path(arg));
    return args;
}

// On Windows text is drawn by FreeType unless the user picks a platform:
// the glyphs the program shows on Linux, and under Wine the system's engine
// leaves the text of every line edit blank.
void ChooseFontEngine() {
#ifdef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

int main(int argc, char** argv) {
    ChooseFontEngine();
    QApplication qtApp(argc, argv);
    SetResourceSet(&TyxResources());
    CWinApp* app = &theApp;
    const std::vector<std::string> args = Utf8Arguments();
    app->SetCommandLine(args);
    app->InitApplication();
    const std::vector<std::string> shellFiles = ShellOpenFiles(args);
    QStringList files;
    for (const std::string& file : shellFiles)
        files << QStringFromUtf8Path(file);
    if (!files.isEmpty() &&
        SendShellOpenRequest(QString::fromStdString(app->GetShellServerName()), files))
        return 0;
    int code = 0;
    if (app->InitInstance() && app->m_pMainWnd) {
        for (const std::string& file : shellFiles)
            app->OpenDocumentFile(file.c_str());
        QObject::connect(app->m_pMainWnd.data(), &QObject::destroyed, &qtApp,
                         &QCoreApplication::quit);
        code = QApplication::exec();
    }
    delete app->m_pMainWnd.data();
    const int exitCode = app->ExitInstance();
    return code ? code : exitCode;
}
