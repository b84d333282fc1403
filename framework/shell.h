// The per-user local socket through which a later start hands its files to
// the running program.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// The socket name of `appName` for this user.
QString ShellServerName(const QString& appName);

// Listens on `name`, passing each requested file to `open`. Null when
// another program answers there (its socket is left alone); a socket nobody
// answers on is stale and is replaced.
QLocalServer* ClaimShellSocket(const QString& name, std::function<void(const QString&)> open);

// Hands `files` to the program listening on `serverName`; false when none answers.
bool SendShellOpenRequest(const QString& serverName, const QStringList& files);
