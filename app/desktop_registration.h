// The document type's registration with the desktop, per user: on Linux the
// freedesktop.org files under $XDG_DATA_HOME, on Windows the keys under
// HKEY_CURRENT_USER\Software\Classes.
#pragma once

#include <QImage>
#include <QString>

struct ShellFileType {
    QString appName;   // program / desktop entry name ("tyx")
    QString typeId;    // file type id ("TYX.Document"): the ProgID on Windows
    QString typeName;  // "TYX Files"
    QString extension; // ".tyx"
    QString program;   // absolute path of the program
    QImage appIcon;    // written as PNG icons (null: none)
    QImage docIcon;
};

// Registers `type` for this user: the program opens such files with
// "<program> --open FILE", they show `docIcon`, and the extension is bound
// to the type unless another type claims it. Only what is missing or
// different is written, and only then is the desktop told. false when
// something cannot be written.
//
// Linux: the MIME package (glob left out when another type claims the
// extension), the desktop entry "<program> --open %F" and the icons; the
// desktop's databases are refreshed by detached processes.
// Windows: <typeId> with its name, DefaultIcon (an .ico file written under
// the user's local application data) and shell\open\command, and
// <extension> -> <typeId>; then the shell is notified.
bool RegisterShellFileType(const ShellFileType& type);
