// What the status bar says after an open: which file failed and why, in the
// loader's words, or which view of an opened file could not be decoded. No
// box: a file that does not open leaves the windows as they were.
#pragma once

#include <QString>

#include "viewer/tyx_doc.h"

// "Couldn't open /art/walk.tyx: not a TYX container".
QString OpenFailureText(const QString& path, const ContainerStatus& status);
// "/art/walk.tyx: view 3: image damaged" for the first view the loader
// stopped at; empty when every view loaded.
QString OpenWarningText(const QString& path, const CTyxDoc& doc);

// After each open the frame hears of: the file's remembered colours (when asked for),
// and the text above in the main frame's status bar.
void OnDocumentOpened(CTyxDoc& doc, const char* lpszPathName, bool bOpened);
