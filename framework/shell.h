// The desktop side of the document type: freedesktop registration and the
// local socket through which a later start hands its files to the running
// program.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

struct ShellFileType {
    QString appName;   // program / desktop entry name ("tyx")
    QString typeId;    // registry file type id ("TYX.Document")
    QString typeName;  // "TYX Files"
    QString extension; // ".tyx"
    QString program;   // absolute path of the program
    QImage appIcon;    // written as PNG icons (null: none)
    QImage docIcon;
};

// The MIME type name of an extension: ".tyx" -> "application/x-tyx".
QString MimeTypeOfExtension(const QString& extension);

// Writes under $XDG_DATA_HOME (default ~/.local/share): the MIME package
// (glob left out when another type already claims the extension), the
// desktop entry "<program> --open %F", the icons; then refreshes the
// databases where their tools exist. false when a file cannot be written.
bool RegisterShellFileType(const ShellFileType& type);

// Hands `files` to the program listening on `serverName`; false when none
// answers (nothing was handed over).
bool SendShellOpenRequest(const QString& serverName, const QStringList& files);
