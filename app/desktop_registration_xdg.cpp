/*
 * Registers the file type on freedesktop.org desktops by writing files under the user's data
 * folder. The extension yields the MIME type, and that in turn names the package file and the
 * document icon, so these agree with each other. The package and the desktop entry are written
 * before the tools that index them are started, and each tool runs only if its own file changed.
 * The return value covers the writing of files, not the outcome of the tools.
 */
#include "app/desktop_registration.h"

#include <QBuffer>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "app/write_if_changed.h"

namespace {

QByteArray PngBytes(const QImage& icon) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return bytes;
}

// Asks the MIME database about a made-up name such as "x.tyx". Our own type may be there from an
// earlier run and does not count, nor does the default type Qt returns when nothing matches.
bool ClaimedByOtherType(const QString& extension, const QString& mimeType) {
    for (const QMimeType& type : QMimeDatabase().mimeTypesForFileName("x" + extension))
        if (type.name() != mimeType && !type.isDefault())
            return true;
    return false;
}

QString MimePackage(const ShellFileType& type, const QString& mimeType, const QString& icon) {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"" +
                  mimeType + "\">\n    <comment>" + type.typeName.toHtmlEscaped() +
                  "</comment>\n    <icon name=\"" + icon + "\"/>\n";
    // Without the glob the type is still declared, but this package does not tie the extension to
    // it, which leaves the other type's claim alone.
    if (!ClaimedByOtherType(type.extension, mimeType))
        xml += "    <glob pattern=\"*" + type.extension.toHtmlEscaped() + "\"/>\n";
    return xml + "  </mime-type>\n</mime-info>\n";
}

QString DesktopEntry(const ShellFileType& type, const QString& mimeType) {
    QString program = type.program;
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before each quote would be doubled too. The result goes inside the quoted Exec path.
    program.replace('\\', "\\\\").replace('"', "\\\"");
    return "[Desktop Entry]\nType=Application\nName=" + type.appName + "\nExec=\"" + program +
           "\" --open %F\nIcon=" + type.appName + "\nMimeType=" + mimeType +
           ";\nX-FileTypeId=" + type.typeId + "\nTerminal=false\nNoDisplay=false\n";
}

// The tool may not be installed, in which case nothing is run. It is started detached, so the
// caller does not wait for it and it can outlive the program.
void StartIfPresent(const QString& tool, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty())
        QProcess::startDetached(path, {folder});
}

// ".tyx" -> "application/x-tyx".
QString MimeTypeOfExtension(const QString& extension) {
    return "application/x-" + (extension.startsWith('.') ? extension.mid(1) : extension).toLower();
}

} // namespace

bool RegisterShellFileType(const ShellFileType& type) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || type.extension.isEmpty())
        return false;
    const QString mimeType = MimeTypeOfExtension(type.extension);
    // "application/x-tyx" becomes "application-x-tyx": a slash would otherwise add a folder to the
    // file names below, and icon themes use this dashed form for MIME types.
    const QString iconName = QString(mimeType).replace('/', '-');
    const QString icons = data + "/icons/hicolor/32x32/";
    const Written mime = WriteIfChanged(data + "/mime/packages/" + iconName + ".xml",
                                        MimePackage(type, mimeType, iconName).toUtf8());
    const Written entry = WriteIfChanged(data + "/applications/" + type.appName + ".desktop",
                                         DesktopEntry(type, mimeType).toUtf8());
    // Both writes above have already been tried, so a failed package does not keep the desktop
    // entry from being written.
    bool ok = mime != Written::Failed && entry != Written::Failed;
    // Null images are skipped without counting as failures. In the assignment the write stands
    // left of `&& ok`, so the second icon is still written when something before it failed.
    for (const auto& [image, path] : {std::pair{type.docIcon, "mimetypes/" + iconName},
                                      std::pair{type.appIcon, "apps/" + type.appName}})
        if (!image.isNull())
            ok = WriteIfChanged(icons + path + ".png", PngBytes(image)) != Written::Failed && ok;
    // An unchanged file starts no process, so repeating the registration at no change costs only
    // the comparisons.
    if (mime == Written::Changed)
        StartIfPresent("update-mime-database", data + "/mime");
    if (entry == Written::Changed)
        StartIfPresent("update-desktop-database", data + "/applications");
    return ok;
}
