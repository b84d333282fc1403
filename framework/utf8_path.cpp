#include "framework/utf8_path.h"

#include <QDir>

// Qt hands out paths with '/' on every system (file dialogs, drops,
// QFileInfo); a document's path is the system's own spelling, so that the
// same file named from the command line or the shell is the same path.
std::string Utf8Path(const QString& path) {
    const QByteArray bytes = QDir::toNativeSeparators(path).toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString QStringFromUtf8Path(const std::string& path) {
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}

QString QStringFromUtf8Path(const char* path) {
    return QString::fromUtf8(path ? path : "");
}
