// Writing a registration's parts only when they changed, so that the
// desktop is told (and its databases rebuilt) only then.
#pragma once

#include <QByteArray>
#include <QString>

enum class Written { Same, Changed, Failed };

// Writes `bytes` (and the file's folder) unless the file holds them already.
Written WriteIfChanged(const QString& path, const QByteArray& bytes);
