#include "app/selections.h"

#include <QSettings>
#include <memory>

#include "framework/message_box.h"
#include "framework/win_app.h"

namespace {

bool Readable(const QSettings& settings) {
    return settings.status() == QSettings::NoError;
}

enum class Stored { Yes, No, KeyFailed };

// Writes and syncs one value; a failed sync means the key could not be
// written at all. On failure the value is put back as it was: QSettings
// keeps unsynced changes in a cache shared by every instance, and a value
// that could not be stored must neither be read back nor written later.
Stored StoreValue(QSettings& key, const QString& name, const QString& text) {
    const bool existed = key.contains(name);
    const QVariant previous = key.value(name);
    key.setValue(name, text);
    key.sync();
    const bool synced = key.status() == QSettings::NoError;
    if (synced && key.value(name).toString() == text)
        return Stored::Yes;
    if (existed)
        key.setValue(name, previous);
    else
        key.remove(name);
    return synced ? Stored::No : Stored::KeyFailed;
}

} // namespace

CString SelectionKeyPath(LPCTSTR lpszSection) {
    return CString(std::string("Software\\kavri\\TYX\\1.0\\") + (lpszSection ? lpszSection : ""));
}

CString ReadSelection(LPCTSTR lpszSection, LPCTSTR lpszValueName, LPCTSTR lpszDefault) {
    const CString fallback(lpszDefault);
    std::unique_ptr<QSettings> key = OpenUserRegistryKey(SelectionKeyPath(lpszSection));
    if (!key || !Readable(*key) || !lpszValueName)
        return fallback;
    const QString name = QString::fromUtf8(lpszValueName);
    if (!key->contains(name))
        return fallback;
    const QVariant value = key->value(name);
    if (!value.canConvert<QString>())
        return fallback;
    // A registry string ends at its first zero byte.
    const std::string text = value.toString().toStdString();
    return CString(text.substr(0, text.find('\0')));
}

BOOL WriteSelection(LPCTSTR lpszSection, LPCTSTR lpszValueName, LPCTSTR lpszText) {
    const CString keyPath = SelectionKeyPath(lpszSection);
    std::unique_ptr<QSettings> key = OpenUserRegistryKey(keyPath);
    const QString name = QString::fromUtf8(lpszValueName ? lpszValueName : "");
    const QString text = QString::fromUtf8(lpszText ? lpszText : "");
    if (key && Readable(*key)) {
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
    message.Format("Couldn't create reg key '%s'", static_cast<const char*>(keyPath));
    AfxMessageBox(message, MB_OK);
    return FALSE;
}
