#include "framework/utf8_path.h"

std::string Utf8Path(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString QStringFromUtf8Path(const std::string& path) {
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}

QString QStringFromUtf8Path(const char* path) {
    return QString::fromUtf8(path ? path : "");
}
