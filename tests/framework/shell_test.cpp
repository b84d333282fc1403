// Start-up services: the command-line record, registration with the desktop
// and the shell's open request through the local socket.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>

#include "framework/shell.h"
#include "test_app.h"

namespace testapp {
namespace {

struct CommandLineCase {
    std::vector<std::string> args;
    CCommandLineInfo::ShellCommand command;
    const char* fileName;
};

TEST(CommandLineTest, ParsesShellCommandAndFile) {
    const CommandLineCase cases[] = {
        {{"app"}, CCommandLineInfo::FileNew, ""},
        {{"app", "walk.tyx"}, CCommandLineInfo::FileOpen, "walk.tyx"},
        {{"app", "-p", "walk.tyx"}, CCommandLineInfo::FilePrint, "walk.tyx"},
        {{"app", "--open", "a.tyx", "b.tyx"}, CCommandLineInfo::FileDDE, ""},
    };
    for (const CommandLineCase& c : cases) {
        TestApp app;
        app.SetCommandLine(c.args);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.args.size();
        EXPECT_EQ(info.m_strFileName, c.fileName);
    }
    TestApp app;
    app.SetCommandLine({"app", "x", "--open", "a.tyx", "b.tyx", "-p"});
    const std::vector<CString> files = app.GetShellOpenFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], "b.tyx");
}

class ShellTest : public FrameworkTest {};

TEST_F(ShellTest, NothingCommandOpensNothing) {
    m_app->SetCommandLine({"testapp", PathOf("a.doc1")});
    CCommandLineInfo info;
    m_app->ParseCommandLine(info);
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(m_app->ProcessShellCommand(info));
    EXPECT_EQ(TestDoc::s_live, 0);
    EXPECT_TRUE(m_boxes->boxes().empty());
}

TEST_F(ShellTest, RegistersTheDocumentTypeWithTheDesktop) {
    m_app->RegisterShellFileTypes(TRUE);
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QFile mime(data + "/mime/packages/application-x-doc1.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QString package = QString::fromUtf8(mime.readAll());
    EXPECT_TRUE(package.contains("type=\"application/x-doc1\""));
    EXPECT_TRUE(package.contains("<comment>Doc Files</comment>"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.doc1\"/>"));
    QFile entry(data + "/applications/testapp.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString desktop = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(desktop.contains("\" --open %F\n"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-doc1;"));
    EXPECT_TRUE(QFile::exists(data + "/icons/hicolor/32x32/mimetypes/application-x-doc1.png"));
}

TEST_F(ShellTest, OpenRequestOfALaterStartOpensTheFiles) {
    const QString name = QString::fromUtf8(m_app->GetShellServerName().GetString());
    EXPECT_FALSE(SendShellOpenRequest(name, {"x"})); // nobody listens yet
    m_app->EnableShellOpen();
    ASSERT_TRUE(m_app->IsShellOpenEnabled());
    Open("data", "one.doc1");
    Open("data", "two.doc1");
    m_app->CloseAllDocuments(FALSE);
    ASSERT_TRUE(SendShellOpenRequest(name, {QString::fromStdString(PathOf("one.doc1")),
                                            QString::fromStdString(PathOf("two.doc1"))}));
    QElapsedTimer waited;
    waited.start();
    while (TestDoc::s_live < 2 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(TestDoc::s_live, 2);
    EXPECT_EQ(m_frame->GetMdiArea()->subWindowList().size(), 2);
}

} // namespace
} // namespace testapp
