/*
 * Stores tint colours in two settings keys: one holds the named presets and the per-file switch,
 * the other the last colours of each file. Both use one text form, written by ColorsText and read
 * by ParseColors. Writers call Sync after a change, so that a later call opening the key anew
 * finds it. SaveFileColors and LoadFileColors do not consult the switch; that is left to the
 * caller.
 */
#include "app/tint_presets.h"

#include <QCryptographicHash>
#include <QDir>
#include <memory>

#include "framework/settings.h"

namespace {

using settings::kPresetPrefix;

std::unique_ptr<SettingsKey> OpenPresetsKey() {
    return OpenUserRegistryKey(SectionKeyPath(settings::kPresetsSection).c_str());
}

std::unique_ptr<SettingsKey> OpenFileColorsKey() {
    return OpenUserRegistryKey(SectionKeyPath(settings::kFileColorsSection).c_str());
}

// Colours as "RRGGBB" words, colour 0 first.
QString ColorsText(const TintColors& colors) {
    QStringList words;
    for (COLORREF c : colors)
        words << QString("%1").arg(c & 0xFFFFFF, 6, 16, QChar('0'));
    return words.join(' ');
}

bool ParseColors(const QString& text, TintColors* colors) {
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // A missing value reads as empty text, gives no words and fails here, so the load functions
    // need no separate test for it.
    if (words.size() != int(colors->size()))
        return false;
    // Parsed aside, so a bad word halfway leaves the caller's colours as they were.
    TintColors parsed{};
    for (size_t i = 0; i < parsed.size(); ++i) {
        bool ok = false;
        parsed[i] = COLORREF(words[int(i)].toUInt(&ok, 16)) & 0xFFFFFF;
        if (!ok)
            return false;
    }
    *colors = parsed;
    return true;
}

// A file's key: a digest of its absolute path (paths hold characters that
// settings keys cannot).
QString FileKey(const QString& path) {
    // Relative and absolute spellings give one key, as do /art/x/../walk.tyx and /art/walk.tyx;
    // links are not resolved.
    const QByteArray absolute = QDir::cleanPath(QDir(path).absolutePath()).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex());
}

} // namespace

QStringList TintPresetNames() {
    QStringList names;
    // The key also holds the per-file switch, so only prefixed values count as presets. The
    // prefix's array size includes its closing zero, hence the one taken off.
    if (std::unique_ptr<SettingsKey> key = OpenPresetsKey())
        for (const QString& value : key->ChildKeys())
            if (value.startsWith(kPresetPrefix))
                names << value.mid(int(sizeof kPresetPrefix) - 1);
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool LoadTintPreset(const QString& name, TintColors* colors) {
    std::unique_ptr<SettingsKey> key = OpenPresetsKey();
    return key && ParseColors(key->Value(kPresetPrefix + name).toString(), colors);
}

bool SaveTintPreset(const QString& name, const TintColors& colors) {
    std::unique_ptr<SettingsKey> key = OpenPresetsKey();
    if (!key || name.trimmed().isEmpty())
        return false;
    // Trimmed only when saving: " Walk " is stored as "Walk", and loading or deleting needs that
    // exact name.
    key->SetValue(kPresetPrefix + name.trimmed(), ColorsText(colors));
    return key->Sync();
}

bool DeleteTintPreset(const QString& name) {
    std::unique_ptr<SettingsKey> key = OpenPresetsKey();
    if (!key || !key->Contains(kPresetPrefix + name))
        return false;
    key->Remove(kPresetPrefix + name);
    return key->Sync();
}

bool RemembersColorsPerFile() {
    std::unique_ptr<SettingsKey> key = OpenPresetsKey();
    return key && key->Value(settings::kRememberColorsPerFile, false).toBool();
}

void SetRemembersColorsPerFile(bool remember) {
    if (std::unique_ptr<SettingsKey> key = OpenPresetsKey()) {
        key->SetValue(settings::kRememberColorsPerFile, remember);
        key->Sync();
    }
}

void SaveFileColors(const QString& path, const TintColors& colors) {
    if (std::unique_ptr<SettingsKey> key = OpenFileColorsKey()) {
        key->SetValue(FileKey(path), ColorsText(colors));
        key->Sync();
    }
}

bool LoadFileColors(const QString& path, TintColors* colors) {
    std::unique_ptr<SettingsKey> key = OpenFileColorsKey();
    return key && ParseColors(key->Value(FileKey(path)).toString(), colors);
}
