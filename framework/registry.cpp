/*
 * Splits a key path into the organization and application names QSettings wants, and a group for
 * the rest.
 */
#include "framework/registry.h"

#include <QSettings>
#include <QStringList>

std::unique_ptr<QSettings> OpenUserRegistryKey(const char* keyPath) {
    if (!keyPath)
        return nullptr;
    // "Software\A\B\C\D" gives organization A, application B and group "C/D"; doubled or trailing
    // backslashes add no part.
    QStringList parts = QString::fromUtf8(keyPath).split('\\', Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts.front().compare("Software", Qt::CaseInsensitive) != 0)
        return nullptr;
    // Native: the registry on Windows, <product>.conf (INI text) elsewhere.
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                parts[1], parts[2]);
    if (parts.size() > 3)
        settings->beginGroup(parts.mid(3).join('/'));
    return settings;
}
