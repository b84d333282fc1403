// Start-up services: the command line, registration with the desktop and
// the shell's open request through the local socket.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QTest>

#include "framework/shell.h"
#include "test_app.h"

namespace testapp {
namespace {

TEST(CommandLineTest, ParsesShellCommandAndFile) {
    struct Case {
        std::vector<std::string> args;
        CCommandLineInfo::ShellCommand command;
        const char* fileName;
    };
    const Case cases[] = {
        {{"app"}, CCommandLineInfo::FileNew, ""},
        {{"app", "walk.tyx"}, CCommandLineInfo::FileOpen, "walk.tyx"},
        {{"app", "-p", "walk.tyx"}, CCommandLineInfo::FilePrint, "walk.tyx"},
        {{"app", "--open", "a.tyx", "b.tyx"}, CCommandLineInfo::FileDDE, ""},
    };
    for (const Case& c : cases) {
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

class ShellTest : public FrameworkTest {
protected:
    bool WaitFor(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 8000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    QString Name() const { return QString::fromStdString(m_app->GetShellServerName().str()); }
};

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
    EXPECT_TRUE(desktop.contains("X-FileTypeId=Test.Document\n")) << "the type id is written";
}

// The databases are refreshed only when the registration changed, by
// processes of their own that start-up does not wait for.
TEST_F(ShellTest, DatabaseRefreshRunsDetachedAndOnlyOnChange) {
    const QString tools = m_dir.filePath("tools"), log = m_dir.filePath("tools.log"),
                  release = m_dir.filePath("release");
    ASSERT_TRUE(QDir().mkpath(tools));
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
        QFile script(tools + "/" + tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\necho start >> '%1'\nn=0\n"
                             "while [ ! -e '%2' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                             "echo end >> '%1'\n")
                         .arg(log, release)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/mime").removeRecursively();
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/applications").removeRecursively();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tools.toUtf8() + ":" + path);
    auto lines = [&log](const char* word) {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(word)) : 0;
    };
    m_app->RegisterShellFileTypes(TRUE);
    EXPECT_TRUE(WaitFor([&] { return lines("start") == 2; }));
    EXPECT_EQ(lines("end"), 0) << "start-up waited for the tools";
    QFile(release).open(QIODevice::WriteOnly);
    EXPECT_TRUE(WaitFor([&] { return lines("end") == 2; }));

    m_app->RegisterShellFileTypes(TRUE); // nothing changed
    QTest::qWait(300);
    qputenv("PATH", path);
    EXPECT_EQ(lines("start"), 2);
}

TEST_F(ShellTest, OpenRequestOfALaterStartOpensTheFiles) {
    EXPECT_FALSE(SendShellOpenRequest(Name(), {"x"})); // nobody listens yet
    m_app->EnableShellOpen();
    ASSERT_TRUE(m_app->IsShellOpenEnabled());
    Open("data", "one.doc1");
    Open("data", "two.doc1");
    m_app->CloseAllDocuments(FALSE);
    ASSERT_TRUE(SendShellOpenRequest(Name(), {QString::fromStdString(PathOf("one.doc1")),
                                              QString::fromStdString(PathOf("two.doc1"))}));
    EXPECT_TRUE(WaitFor([] { return TestDoc::s_live == 2; }));
    EXPECT_EQ(WindowCount(), 2);
}

// A second copy that starts while one runs leaves the socket to it, so
// shell opens keep reaching the first; once that one has gone, the second
// takes the socket over.
TEST_F(ShellTest, ASecondCopyLeavesTheSocketToTheCopyThatAnswers) {
    m_app->EnableShellOpen();
    ASSERT_TRUE(m_app->IsShellOpenEnabled());
    TestApp second;
    second.SetCommandLine({"testapp"});
    second.InitApplication();
    second.EnableShellOpen();
    EXPECT_FALSE(second.IsShellOpenEnabled());
    Open("data", "one.doc1");
    m_app->CloseAllDocuments(FALSE);
    ASSERT_TRUE(SendShellOpenRequest(Name(), {QString::fromStdString(PathOf("one.doc1"))}));
    EXPECT_TRUE(WaitFor([] { return TestDoc::s_live == 1; })) << "the first copy opened it";

    m_app->ExitInstance(); // the first copy ends
    EXPECT_TRUE(WaitFor([&second] { return second.IsShellOpenEnabled(); }));
    second.ExitInstance();
}

} // namespace
} // namespace testapp
