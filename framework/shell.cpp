/*
 * Passes file names from one run of the program to another over a local socket. The receiving side
 * claims the name, listens, and turns each line that arrives into a call of open; the sending side
 * writes absolute paths, one a line, and disconnects. Both sides must build the name with the same
 * appName and run as the same user, or they do not meet.
 */
#include "framework/shell.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>

#ifdef _WIN32
#include <QtGlobal>
#else
#include <unistd.h>
#endif

namespace {

void ServeConnection(QLocalSocket* socket, std::function<void(const QString&)> open) {
    // Both handlers share this buffer because a read can end inside a name. After "/a\n/b", open
    // gets "/a", and "/b" waits for more bytes or for the disconnect, when the remainder counts as
    // a line.
    auto buffer = std::make_shared<QByteArray>();
    auto openLines = [buffer, open](bool all) {
        qsizetype end;
        while ((end = buffer->indexOf('\n')) >= 0 || (all && !buffer->isEmpty())) {
            const QByteArray line = end >= 0 ? buffer->left(end) : *buffer;
            buffer->remove(0, end >= 0 ? end + 1 : buffer->size());
            if (!line.isEmpty())
                open(QFile::decodeName(line));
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

bool Answers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    // The wait blocks for at most half a second. The probe sends nothing, so a listener that
    // accepts it opens no file.
    const bool answered = probe.waitForConnected(500);
    probe.abort();
    return answered;
}

} // namespace

QString ShellServerName(const QString& appName) {
#ifdef _WIN32
    return appName + "-open-" + qEnvironmentVariable("USERNAME");
#else
    return appName + "-open-" + QString::number(getuid());
#endif
}

QLocalServer* ClaimShellSocket(const QString& name, std::function<void(const QString&)> open) {
    // Listening would put a new socket in place of one that still answers.
    if (Answers(name))
        return nullptr;
    auto server = std::make_unique<QLocalServer>();
    // Access options take effect when the socket is created, so this must precede listen.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        QLocalServer::removeServer(name); // left by a program that ended without removing it
        if (!server->listen(name))
            return nullptr;
    }
    // The server has no parent: the caller owns it and must delete it to stop listening.
    QLocalServer* listening = server.release();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, open] {
        while (QLocalSocket* socket = listening->nextPendingConnection())
            ServeConnection(socket, open);
    });
    return listening;
}

bool SendShellOpenRequest(const QString& serverName, const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(2000))
        return false;
    QByteArray request;
    // Paths are made absolute because the receiver may have another current directory.
    for (const QString& file : files)
        request += QFile::encodeName(QFileInfo(file).absoluteFilePath()) + '\n';
    socket.write(request);
    // waitForBytesWritten also gives false when nothing is left to write, so an empty write buffer
    // counts as success too.
    const bool written = socket.waitForBytesWritten(5000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return written;
}
