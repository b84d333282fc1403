#include "app/selections.h"

#include <memory>

#include "framework/message_box.h"
#include "framework/settings.h"

namespace {

enum class Stored { Yes, No, KeyFailed };

// Writes and syncs one value; a failed sync means the key could not be
// written at all. On failure the value is put back as it was: the store
// keeps unsynced changes in a cache shared by every instance, and a value
// that could not be stored must neither be read back nor written later.
Stored StoreValue(SettingsKey& key, const QString& name, const QString& text) {
    const bool existed = key.Contains(name);
    const QVariant previous = key.Value(name);
    key.SetValue(name, text);
    const bool synced = key.Sync();
    if (synced && key.Value(name).toString() == text)
        return Stored::Yes;
    if (existed)
        key.SetValue(name, previous);
    else
        key.Remove(name);
    return synced ? Stored::No : Stored::KeyFailed;
}

} // namespace

CString ReadSelection(const char* lpszSection, const char* lpszValueName, const char* lpszDefault) {
    const CString fallback(lpszDefault);
    std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(SectionKeyPath(lpszSection).c_str());
    if (!key || !key->Readable() || !lpszValueName)
        return fallback;
    const QString name = QString::fromUtf8(lpszValueName);
    if (!key->Contains(name))
        return fallback;
    const QVariant value = key->Value(name);
    if (!value.canConvert<QString>())
        return fallback;
    // A registry string ends at its first zero byte.
    const std::string text = value.toString().toStdString();
    return CString(text.substr(0, text.find('\0')));
}

BOOL WriteSelection(const char* lpszSection, const char* lpszValueName, const char* lpszText) {
    const std::string keyPath = SectionKeyPath(lpszSection);
    std::unique_ptr<SettingsKey> key = OpenUserRegistryKey(keyPath.c_str());
    const QString name = QString::fromUtf8(lpszValueName ? lpszValueName : "");
    const QString text = QString::fromUtf8(lpszText ? lpszText : "");
    if (key && key->Readable()) {
        if (name.isEmpty())
            return FALSE; // no value to write: the key itself is fine
        switch (StoreValue(*key, name, text)) {
        case Stored::Yes:
            return TRUE;
        case Stored::No:
            return FALSE;
        case Stored::KeyFailed:
            break;
        }
    }
    CString message;
    message.Format("Couldn't create reg key '%s'", keyPath.c_str());
    AfxMessageBox(message.c_str(), MB_OK);
    return FALSE;
}
