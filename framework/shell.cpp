#include "framework/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool WriteText(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

bool SaveIcon(const QImage& icon, const QString& target) {
    if (icon.isNull())
        return true;
    return QDir().mkpath(QFileInfo(target).absolutePath()) && icon.save(target, "PNG");
}

QString XmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Another MIME type already owns files with this extension.
bool ClaimedByOtherType(const QString& extension, const QString& mimeType) {
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName("x" + extension);
    for (const QMimeType& type : types)
        if (type.name() != mimeType && !type.isDefault())
            return true;
    return false;
}

QString MimePackage(const ShellFileType& type, const QString& mimeType, const QString& icon) {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    xml += "  <mime-type type=\"" + mimeType + "\">\n";
    xml += "    <comment>" + XmlEscaped(type.typeName) + "</comment>\n";
    xml += "    <icon name=\"" + icon + "\"/>\n";
    if (!ClaimedByOtherType(type.extension, mimeType))
        xml += "    <glob pattern=\"*" + XmlEscaped(type.extension) + "\"/>\n";
    xml += "  </mime-type>\n</mime-info>\n";
    return xml;
}

QString DesktopEntry(const ShellFileType& type, const QString& mimeType) {
    QString program = type.program;
    program.replace('\\', "\\\\").replace('"', "\\\"");
    return "[Desktop Entry]\nType=Application\nName=" + type.appName + "\nExec=\"" + program +
           "\" --open %F\nIcon=" + type.appName + "\nMimeType=" + mimeType +
           ";\nTerminal=false\nNoDisplay=false\n";
}

void RunIfPresent(const QString& tool, const QString& folder) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty())
        QProcess::execute(path, {folder});
}

} // namespace

QString MimeTypeOfExtension(const QString& extension) {
    QString bare = extension.startsWith('.') ? extension.mid(1) : extension;
    return "application/x-" + bare.toLower();
}

bool RegisterShellFileType(const ShellFileType& type) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || type.extension.isEmpty())
        return false;
    const QString mimeType = MimeTypeOfExtension(type.extension);
    QString iconName = mimeType;
    iconName.replace('/', '-');
    const QString icons = data + "/icons/hicolor/32x32/";
    bool ok = SaveIcon(type.docIcon, icons + "mimetypes/" + iconName + ".png");
    ok = SaveIcon(type.appIcon, icons + "apps/" + type.appName + ".png") && ok;
    ok = WriteText(data + "/mime/packages/" + iconName + ".xml",
                   MimePackage(type, mimeType, iconName)) &&
         ok;
    ok = WriteText(data + "/applications/" + type.appName + ".desktop",
                   DesktopEntry(type, mimeType)) &&
         ok;
    RunIfPresent("update-mime-database", data + "/mime");
    RunIfPresent("update-desktop-database", data + "/applications");
    return ok;
}

bool SendShellOpenRequest(const QString& serverName, const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(2000))
        return false;
    QByteArray request;
    for (const QString& file : files)
        request += QFile::encodeName(QFileInfo(file).absoluteFilePath()) + '\n';
    socket.write(request);
    const bool written = socket.waitForBytesWritten(5000) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return written;
}
