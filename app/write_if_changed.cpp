#include "app/write_if_changed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

Written WriteIfChanged(const QString& path, const QByteArray& bytes) {
    {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return Written::Same;
    } // closed before it is replaced: Windows keeps an open file in place
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Written::Failed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Written::Failed;
    file.write(bytes);
    return file.commit() ? Written::Changed : Written::Failed;
}
