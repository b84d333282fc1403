// The desktop side of the document type: freedesktop registration, and the
// per-user local socket through which a later start hands its files to the
// running program.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

struct ShellFileType {
    QString appName;   // program / desktop entry name ("tyx")
    QString typeId;    // file type id ("TYX.Document"), kept in the desktop entry
    QString typeName;  // "TYX Files"
    QString extension; // ".tyx"
    QString program;   // absolute path of the program
    QImage appIcon;    // written as PNG icons (null: none)
    QImage docIcon;
};

// ".tyx" -> "application/x-tyx".
QString MimeTypeOfExtension(const QString& extension);

// Writes under $XDG_DATA_HOME: the MIME package (glob left out when another
// type claims the extension), the desktop entry "<program> --open %F", the
// icons. Only when one of them changed are the desktop's databases
// refreshed, by detached processes. false when a file cannot be written.
bool RegisterShellFileType(const ShellFileType& type);

// The socket name of `appName` for this user.
QString ShellServerName(const QString& appName);

// Listens on `name`, passing each requested file to `open`. Null when
// another program answers there (its socket is left alone); a socket nobody
// answers on is stale and is replaced.
QLocalServer* ClaimShellSocket(const QString& name, std::function<void(const QString&)> open);

// Hands `files` to the program listening on `serverName`; false when none answers.
bool SendShellOpenRequest(const QString& serverName, const QStringList& files);
