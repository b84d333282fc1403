/*
 * Stores tint colours as text in two per-user settings keys, one for named presets and one for
 * files. Each public function opens its key, does one read or change and lets the key go. Colours
 * pass through ColorsText on the way out and ParseColors on the way in, so those two must agree on
 * the format. Functions that write call Synced, which pushes the change to the store at once.
 */
#include "app/tint_presets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <memory>

#include "app/selections.h"
#include "framework/win_app.h"

namespace {

// Shares the key with the presets; lacking their prefix, it does not show up as a preset name.
constexpr char kRememberValue[] = "RememberColorsPerFile";
constexpr char kPresetPrefix[] = "Preset ";

std::unique_ptr<QSettings> OpenPresetsKey() {
    return OpenUserRegistryKey(SelectionKeyPath("Presets"));
}

std::unique_ptr<QSettings> OpenFileColorsKey() {
    return OpenUserRegistryKey(SelectionKeyPath("FileColors"));
}

// Colours as "RRGGBB" words, colour 0 first.
QString ColorsText(const TintColors& colors) {
    QStringList words;
    // The top byte is masked off and the rest padded to six hex digits: the value 255 becomes
    // "0000ff".
    for (COLORREF c : colors)
        words << QString("%1").arg(c & 0xFFFFFF, 6, 16, QChar('0'));
    return words.join(' ');
}

bool ParseColors(const QString& text, TintColors* colors) {
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // Exactly eight words are required. A missing value reads as empty text, gives no words and
    // fails here, which is how the load functions report that nothing is stored.
    if (words.size() != int(colors->size()))
        return false;
    // Parsing goes into a local copy, so a bad word halfway leaves the caller's colours untouched.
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

bool Synced(QSettings& settings) {
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// A file's key: a digest of its absolute path (paths hold characters that
// settings keys cannot).
QString FileKey(const QString& path) {
    // The path is made absolute and cleaned before hashing, so "/art/old/../walk.tyx" and
    // "/art/walk.tyx" share one entry. Changing this step would orphan the colours already stored.
    const QByteArray absolute = QDir::cleanPath(QDir(path).absolutePath()).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex());
}

} // namespace

QStringList TintPresetNames() {
    QStringList names;
    // Names are listed without their prefix. sizeof counts the closing zero byte, so 8 - 1 = 7
    // characters are cut and "Preset Dusk" gives "Dusk".
    if (std::unique_ptr<QSettings> key = OpenPresetsKey())
        for (const QString& value : key->childKeys())
            if (value.startsWith(kPresetPrefix))
                names << value.mid(int(sizeof kPresetPrefix) - 1);
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool LoadTintPreset(const QString& name, TintColors* colors) {
    std::unique_ptr<QSettings> key = OpenPresetsKey();
    return key && ParseColors(key->value(kPresetPrefix + name).toString(), colors);
}

bool SaveTintPreset(const QString& name, const TintColors& colors) {
    std::unique_ptr<QSettings> key = OpenPresetsKey();
    // The test uses the trimmed name, so a name of spaces alone is refused too.
    if (!key || name.trimmed().isEmpty())
        return false;
    key->setValue(kPresetPrefix + name.trimmed(), ColorsText(colors));
    return Synced(*key);
}

bool DeleteTintPreset(const QString& name) {
    std::unique_ptr<QSettings> key = OpenPresetsKey();
    // Removing an absent value would pass unnoticed, so the check is what makes an unknown name
    // return false.
    if (!key || !key->contains(kPresetPrefix + name))
        return false;
    key->remove(kPresetPrefix + name);
    return Synced(*key);
}

bool RemembersColorsPerFile() {
    std::unique_ptr<QSettings> key = OpenPresetsKey();
    // False is the answer both when the option was not stored and when the key cannot be opened.
    return key && key->value(kRememberValue, false).toBool();
}

void SetRemembersColorsPerFile(bool remember) {
    if (std::unique_ptr<QSettings> key = OpenPresetsKey()) {
        key->setValue(kRememberValue, remember);
        Synced(*key);
    }
}

void SaveFileColors(const QString& path, const TintColors& colors) {
    if (std::unique_ptr<QSettings> key = OpenFileColorsKey()) {
        // An earlier entry for the same path is overwritten, so one set of colours is kept per
        // file.
        key->setValue(FileKey(path), ColorsText(colors));
        Synced(*key);
    }
}

bool LoadFileColors(const QString& path, TintColors* colors) {
    std::unique_ptr<QSettings> key = OpenFileColorsKey();
    return key && ParseColors(key->value(FileKey(path)).toString(), colors);
}
