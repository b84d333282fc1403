// The shell's open request through the local socket.
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiArea>
#include <QTest>
#include <memory>
#include <vector>

#include "framework/win_app.h"
#include "platform/environment.h"
#include "shell_send.h"
#include "test_app.h"
#include "tests/fixtures/fixtures.h"
#include "wait_for.h"

namespace testapp {
namespace {

class ShellTest : public FrameworkTest {
protected:
    QString Name() const { return QString::fromStdString(m_app->GetShellServerName()); }
};

TEST_F(ShellTest, OpenRequestOfALaterStartOpensTheFiles) {
    EXPECT_FALSE(SendFromAnotherStart(Name(), {"x"})); // nobody listens yet
    m_app->EnableShellOpen();
    ASSERT_TRUE(m_app->IsShellOpenEnabled());
    Open("data", "one.doc1");
    Open("data", "two.doc1");
    m_app->CloseAllDocuments(false);
    ASSERT_TRUE(SendFromAnotherStart(Name(), {QString::fromStdString(PathOf("one.doc1")),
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
    m_app->CloseAllDocuments(false);
    ASSERT_TRUE(SendFromAnotherStart(Name(), {QString::fromStdString(PathOf("one.doc1"))}));
    EXPECT_TRUE(WaitFor([] { return TestDoc::s_live == 1; })) << "the first copy opened it";

    m_app->ExitInstance(); // the first copy ends
    EXPECT_TRUE(WaitFor([&second] { return second.IsShellOpenEnabled(); }));
    second.ExitInstance();
}

// A listener that takes the request but never says it has it (hangs up) is
// not a hand-over: the later start must open the files itself.
TEST_F(ShellTest, ARequestNobodyConfirmsIsNotHandedOver) {
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(Name()));
    std::vector<std::unique_ptr<QLocalSocket>> held;
    QObject::connect(&silent, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* socket = silent.nextPendingConnection()) {
            held.emplace_back(socket);
            QObject::connect(socket, &QLocalSocket::readyRead, [socket] { socket->readAll(); });
        }
    });
    EXPECT_FALSE(SendFromAnotherStart(Name(), {QString::fromStdString(PathOf("one.doc1"))}));
    EXPECT_EQ(held.size(), 1u) << "the request reached the listener";
}

#ifndef _WIN32
// The same user on another display starts a copy of its own: an open sent
// there must not land in this copy, out of sight.
TEST_F(ShellTest, AnOpenFromAnotherDisplayDoesNotReachThisCopy) {
    fixtures::ScopedEnv display("DISPLAY", GetEnvironmentValue("DISPLAY"));
    SetEnvironmentValue("DISPLAY", ":77");
    m_app->EnableShellOpen();
    ASSERT_TRUE(m_app->IsShellOpenEnabled());
    const QString here = Name();
    SetEnvironmentValue("DISPLAY", ":78");
    EXPECT_NE(Name(), here);
    EXPECT_FALSE(SendFromAnotherStart(Name(), {QString::fromStdString(PathOf("one.doc1"))}));
    SetEnvironmentValue("DISPLAY", ":77");
    EXPECT_EQ(Name(), here);
}
#endif

} // namespace
} // namespace testapp
