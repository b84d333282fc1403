// The one conversion between Qt's strings and the paths of the logic layers,
// which take and give UTF-8 on every system (the Windows file layer widens
// them itself). Never the local 8-bit code page: on Windows that loses every
// name outside it. Paths given to the logic layers use the system's own
// separator.
#pragma once

#include <QString>
#include <string>

std::string Utf8Path(const QString& path);
QString QStringFromUtf8Path(const std::string& path);
QString QStringFromUtf8Path(const char* path); // null gives ""
