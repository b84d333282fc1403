/*
 * Registers the file type in the current user's part of the Windows registry. The icon file is
 * written first, because the DefaultIcon value must name it or fall back to the program. Each step
 * then reports Same, Changed or Failed, and Combine folds these into one state that decides both
 * the shell notification and the return value. Values that already match are left alone, so a
 * repeated call with the same data changes nothing.
 */
#include "app/desktop_registration.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "app/write_if_changed.h"
#include "platform/shell_notify.h"

namespace {

// Failed outweighs Changed, and Changed outweighs Same, so one failure stays in the total whatever
// follows.
Written Combine(Written a, Written b) {
    if (a == Written::Failed || b == Written::Failed)
        return Written::Failed;
    return a == Written::Changed || b == Written::Changed ? Written::Changed : Written::Same;
}

// One 32-bit image stored as PNG, which every Windows since Vista reads.
QByteArray IcoBytes(const QImage& icon) {
    // The PNG is made before the header, which has to state its size in bytes.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The size fields are single bytes, and the format uses 0 for 256: a side of 48 is stored as
    // 48, a side of 256 as 0.
    const auto side = [](int pixels) { return quint8(pixels >= 256 ? 0 : pixels); };
    out << quint16(0) << quint16(1) << quint16(1); // an icon file with one image
    out << side(icon.width()) << side(icon.height()) << quint8(0) << quint8(0);
    // The image data starts at byte 22, after the 6-byte file header and the single 16-byte entry;
    // a second image would move this offset.
    out << quint16(1) << quint16(32) << quint32(png.size()) << quint32(6 + 16);
    ico.append(png);
    return ico;
}

// The key's default value, written as a string unless it already holds it.
Written SetDefaultIfChanged(QSettings& classes, const QString& key, const QString& value) {
    // QSettings uses the name "Default" for a key's unnamed value, and "/" in names to separate
    // subkeys.
    const QString name = key + "/Default";
    // A missing value reads as an empty string, so an empty `value` is never written to a new key.
    if (classes.value(name).toString() == value)
        return Written::Same;
    classes.setValue(name, value);
    return Written::Changed;
}

// Another program's ProgID on the extension, for this user or the machine.
bool ClaimedByOtherType(const QSettings& classes, const QString& extension, const QString& typeId) {
    const QString name = extension + "/Default";
    // The user's own setting is looked at first, and the merged machine-wide view only when there
    // is none. ProgIDs are compared without regard to case, so our own in other capitals is not
    // taken for a rival.
    QString owner = classes.value(name).toString();
    if (owner.isEmpty())
        owner = QSettings("HKEY_CLASSES_ROOT", QSettings::NativeFormat).value(name).toString();
    return !owner.isEmpty() && owner.compare(typeId, Qt::CaseInsensitive) != 0;
}

// "%LOCALAPPDATA%\<app>\<typeId>.ico"; empty when there is no icon to write.
QString IconPath(const ShellFileType& type) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || type.docIcon.isNull())
        return {};
    return QDir::toNativeSeparators(data + "/" + type.appName + "/" + type.typeId + ".ico");
}

} // namespace

bool RegisterShellFileType(const ShellFileType& type) {
    if (type.extension.isEmpty() || type.typeId.isEmpty() || type.program.isEmpty())
        return false;
    const QString program = QDir::toNativeSeparators(type.program);
    QString icon = IconPath(type);
    Written written = Written::Same;
    if (!icon.isEmpty())
        written = WriteIfChanged(icon, IcoBytes(type.docIcon));
    // A failed icon file does not stop the registration, but `written` stays Failed and the
    // function returns false in the end.
    if (icon.isEmpty() || written == Written::Failed)
        icon = program + ",0"; // the program's own icon rather than none

    QSettings classes("HKEY_CURRENT_USER\\Software\\Classes", QSettings::NativeFormat);
    written = Combine(written, SetDefaultIfChanged(classes, type.typeId, type.typeName));
    written = Combine(written, SetDefaultIfChanged(classes, type.typeId + "/DefaultIcon", icon));
    // Both the program and the %1 are quoted so that paths with spaces arrive as one argument.
    written = Combine(written, SetDefaultIfChanged(classes, type.typeId + "/shell/open/command",
                                                   "\"" + program + "\" --open \"%1\""));
    if (!ClaimedByOtherType(classes, type.extension, type.typeId))
        written = Combine(written, SetDefaultIfChanged(classes, type.extension, type.typeId));
    // setValue only stores the change in the QSettings object; sync writes it out, so the status
    // has to be read afterwards.
    classes.sync();
    if (classes.status() != QSettings::NoError)
        return false;
    if (written == Written::Changed)
        NotifyFileTypesChanged();
    return written != Written::Failed;
}
