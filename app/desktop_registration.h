// The document type's registration with the desktop (freedesktop.org).
#pragma once

#include <QImage>
#include <QString>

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
