/*
 * Keeps a document's path, title and views in step, and closes it from either side.
 * OnCloseDocument destroys the windows, and a view that goes calls RemoveView, which in turn
 * closes the document once no view is left.
 */
#include "framework/document.h"

#include <QFileInfo>
#include <algorithm>

#include "framework/doc_template.h"
#include "framework/utf8_path.h"
#include "framework/view.h"
#include "framework/win_app.h"

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName = CString();
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Destroying the last window leads back here through RemoveView; the flag stops that second
    // run.
    if (m_bClosing)
        return;
    m_bClosing = true;
    while (!m_views.empty()) { // a window takes its view along, which leaves m_views
        QWidget* frame = m_views.back()->GetParentFrame();
        delete (frame ? frame : static_cast<QWidget*>(m_views.back()));
    }
    DeleteContents();
    // Must stay the last statement, as no member may be touched afterwards.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this); // deletes this
}

bool CDocument::HandleCommand(UINT nID, CommandStatus* pState) {
    if (nID == ID_FILE_CLOSE)
        return TakeCommand(pState, [this] { OnCloseDocument(); });
    return false;
}

void CDocument::SetPathName(const char* lpszPathName, bool bAddToMRU) {
    m_strPathName = lpszPathName;
    SetTitle(Utf8Path(QFileInfo(QStringFromUtf8Path(lpszPathName)).fileName()).c_str());
    if (CWinApp* app = AfxGetApp(); app && bAddToMRU)
        app->AddToRecentFileList(lpszPathName);
}

void CDocument::SetTitle(const char* lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameTitles();
}

void CDocument::AddView(CView* pView) {
    m_views.push_back(pView);
    pView->m_pDocument = this;
    UpdateFrameTitles();
}

void CDocument::RemoveView(CView* pView) {
    std::erase(m_views, pView);
    pView->m_pDocument = nullptr;
    // The document may be deleted when this returns, so callers must not use it after removing the
    // last view.
    if (m_views.empty())
        OnCloseDocument();
    else if (!m_bClosing)
        UpdateFrameTitles();
}

void CDocument::UpdateFrameTitles() {
    const QString title = QString::fromStdString(m_strTitle.str());
    for (size_t i = 0; i < m_views.size(); ++i)
        if (QWidget* frame = m_views[i]->GetParentFrame())
            frame->setWindowTitle(m_views.size() == 1 ? title
                                                      : title + ':' + QString::number(i + 1));
}
