// CWinApp's shell open: the open requests of later starts, on a local
// socket per user and desktop session. A request is the file names as UTF-8,
// a line each, then an empty line (or the sender's disconnect).
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/utf8_path.h"
#include "framework/win_app.h"
#include "platform/current_user.h"

namespace {

constexpr int kShellRetryMs = 1000;
constexpr int kShellAnswerMs = 5000;

// The request is read as it arrives, and the receiver hangs up once it has
// the closing empty line: a Windows pipe may drop what it still holds when
// the sender closes first, so the sender waits for the hang-up, which says
// the files arrived. It hangs up before opening them: an open may stop at a
// message box, and the sender must not take that wait for a lost request.
void ServeConnection(QLocalSocket* socket, std::function<void(const QString&)> open) {
    auto request = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    auto finish = [socket, request, done, open] {
        if (*done)
            return;
        *done = true;
        socket->disconnectFromServer();
        socket->deleteLater();
        for (const QByteArray& line : request->split('\n'))
            if (!line.isEmpty())
                open(QStringFromUtf8Path(line.toStdString()));
    };
    auto take = [socket, request, finish] {
        *request += socket->readAll();
        if (request->endsWith("\n\n") || *request == "\n")
            finish();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, take);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [take, finish] {
        take();
        finish();
    });
    take();
    if (socket->state() == QLocalSocket::UnconnectedState)
        finish();
}

bool Answers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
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
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        QLocalServer::removeServer(name); // left by a program that ended without removing it
        if (!server->listen(name))
            return nullptr;
    }
    QLocalServer* listening = server.release();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, open] {
        while (QLocalSocket* socket = listening->nextPendingConnection())
            ServeConnection(socket, open);
    });
    return listening;
}

} // namespace

std::string CWinApp::GetShellServerName() const {
    return ShellServerName(m_pszAppName ? m_pszAppName : "app").toStdString();
}

void CWinApp::EnableShellOpen() {
    if (m_pShellServer || (m_shellRetry && m_shellRetry->isActive()))
        return;
    ListenForShellOpen();
    if (m_pShellServer)
        return;
    // Another copy answers: it keeps the socket until it goes.
    m_shellRetry = std::make_unique<QTimer>();
    QObject::connect(m_shellRetry.get(), &QTimer::timeout, m_shellRetry.get(), [this] {
        ListenForShellOpen();
        if (m_pShellServer)
            m_shellRetry->stop();
    });
    m_shellRetry->start(kShellRetryMs);
}

void CWinApp::ListenForShellOpen() {
    m_pShellServer =
        ClaimShellSocket(QString::fromStdString(GetShellServerName()),
                         [this](const QString& file) { OpenDocumentFile(Utf8Path(file).c_str()); });
}

QString ShellServerName(const QString& appName) {
    return appName + "-open-" + QString::fromStdString(CurrentSessionKey());
}

bool SendShellOpenRequest(const QString& serverName, const QStringList& files) {
    QLocalSocket socket;
    // Read and write: a pipe opened only for writing does not see the hang-up.
    socket.connectToServer(serverName, QIODevice::ReadWrite);
    if (!socket.waitForConnected(2000))
        return false;
    QByteArray request;
    for (const QString& file : files)
        request += QByteArray::fromStdString(Utf8Path(QFileInfo(file).absoluteFilePath())) + '\n';
    socket.write(request + '\n');
    const bool written = socket.waitForBytesWritten(5000) || socket.bytesToWrite() == 0;
    // Handed over only when the receiver hung up: it has the files. Without
    // that this start opens them itself rather than report a lost request
    // as sent.
    const bool received = written && (socket.waitForDisconnected(kShellAnswerMs) ||
                                      socket.state() == QLocalSocket::UnconnectedState);
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    }
    return received;
}
