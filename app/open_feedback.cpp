/*
 * Turns the result of an open into status bar text and ties a document to its remembered colours.
 * Nothing happens until the main frame has a status bar. After a success the colours are restored
 * and their saving is hooked to the close, then a view without an image is reported; after a
 * failure the reason is.
 */
#include "app/open_feedback.h"

#include <QFileInfo>
#include <QStatusBar>

#include "app/main_frame.h"
#include "app/view_tools.h"
#include "container/fault_text.h"
#include "framework/utf8_path.h"

namespace {

// The loader cannot tell a missing or unreadable file from damaged data.
QString Reason(const QString& path, const ContainerStatus& status) {
    const QFileInfo file(path);
    // The order matters: a missing file is not readable either, so that test comes after this one.
    if (!file.exists())
        return "file not found";
    if (file.isDir())
        return "a folder, not a file";
    if (!file.isReadable())
        return "file unreadable";
    return QString::fromStdString(ContainerFaultReason(status));
}

} // namespace

QString OpenFailureText(const QString& path, const ContainerStatus& status) {
    return QString("Couldn't open %1: %2").arg(path, Reason(path, status));
}

QString OpenWarningText(const QString& path, const CTyxDoc& doc) {
    for (int32_t v = 0; v < std::min(doc.m_nViews, kTyxMaxViews); ++v)
        if (!doc.m_hImage[v])
            return path + ": " + QString::fromStdString(DamagedViewReason(v));
    return {};
}

void OnDocumentOpened(CTyxDoc& doc, const char* lpszPathName, bool bOpened) {
    if (!g_pMainFrame || !g_pMainFrame->m_wndStatusBar)
        return;
    const QString path = QStringFromUtf8Path(lpszPathName);
    if (bOpened) {
        RestoreFileColors(doc, path);
        doc.m_beforeClose = [](const CTyxDoc& closing) { RememberFileColors(closing); };
    }
    const QString text =
        bOpened ? OpenWarningText(path, doc) : OpenFailureText(path, doc.m_loadStatus);
    // Showing an empty text would clear whatever message the bar has now.
    if (!text.isEmpty())
        g_pMainFrame->m_wndStatusBar->showMessage(text);
}
