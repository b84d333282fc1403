/*
 * Opens per-user settings by a backslash-separated path and wraps the QSettings in a SettingsKey
 * that owns it. Names given to the wrapper are relative to the group OpenUserRegistryKey entered.
 * The methods use m_store unchecked, so it must not be null.
 */
#include "framework/settings.h"

#include <QSettings>

std::string SectionKeyPath(const char* section) {
    return std::string("Software\\") + settings::kRegistryKey + "\\" + (section ? section : "");
}

SettingsKey::SettingsKey(std::unique_ptr<QSettings> store) : m_store(std::move(store)) {}

// Defined here because deleting the QSettings needs its full type, which the header only declares.
SettingsKey::~SettingsKey() = default;

bool SettingsKey::Readable() const {
    return m_store->status() == QSettings::NoError;
}

bool SettingsKey::Contains(const QString& name) const {
    return m_store->contains(name);
}

QVariant SettingsKey::Value(const QString& name, const QVariant& fallback) const {
    return m_store->value(name, fallback);
}

void SettingsKey::SetValue(const QString& name, const QVariant& value) {
    m_store->setValue(name, value);
}

void SettingsKey::Remove(const QString& name) {
    m_store->remove(name);
}

bool SettingsKey::Sync() {
    // setValue may only change memory; a failed write shows in the status once sync has run.
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}

QStringList SettingsKey::ChildKeys() const {
    return m_store->childKeys();
}

std::unique_ptr<SettingsKey> OpenUserRegistryKey(const char* keyPath) {
    const QStringList parts =
        QString::fromUtf8(keyPath ? keyPath : "").split('\\', Qt::SkipEmptyParts);
    // Empty parts were dropped, so doubled or trailing backslashes do not count towards the three;
    // a null path has none.
    if (parts.size() < 3 || parts.front().compare("Software", Qt::CaseInsensitive) != 0)
        return nullptr;
    // Native: the registry on Windows, <product>.conf (INI text) elsewhere.
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             parts[1], parts[2]);
    // "Software\A\B\C\D" opens organization A, application B, group "C/D"; with three parts the
    // key stays at the root.
    if (parts.size() > 3)
        store->beginGroup(parts.mid(3).join('/'));
    return std::make_unique<SettingsKey>(std::move(store));
}
