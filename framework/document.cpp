#include "framework/document.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "framework/doc_template.h"
#include "framework/frame_wnd.h"
#include "framework/view.h"
#include "framework/win_app.h"

UINT CArchive::Read(void* buffer, UINT count) {
    if (!m_pDevice || !IsLoading())
        return 0;
    const qint64 got = m_pDevice->read(static_cast<char*>(buffer), qint64(count));
    return got > 0 ? UINT(got) : 0;
}

BOOL CArchive::Write(const void* buffer, UINT count) {
    return m_pDevice && IsStoring() &&
           m_pDevice->write(static_cast<const char*>(buffer), qint64(count)) == qint64(count);
}

CDocument::CDocument() = default;

CDocument::~CDocument() {
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

const MessageMap* CDocument::GetMessageMap() const {
    // Close only: the framework writes no document files, so Save and Save As
    // have no handler and stay disabled.
    static const MessageEntry entries[] = {
        MapCommand(ID_FILE_CLOSE, &CDocument::OnFileClose),
    };
    static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
    return &map;
}

void CDocument::Serialize(CArchive&) {}
BOOL CDocument::IsModified() {
    return m_bModified;
}
void CDocument::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
}
void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    QFile file(QFile::decodeName(lpszPathName ? lpszPathName : ""));
    if (!file.open(QIODevice::ReadOnly))
        return FALSE;
    DeleteContents();
    CArchive archive(&file, CArchive::load);
    Serialize(archive);
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SaveModified() {
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    for (CFrameWnd* frame : Frames())
        if (frame != pFrame)
            return TRUE; // another window stays open on the document
    return SaveModified();
}

void CDocument::OnCloseDocument() {
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // not while its views go
    while (!m_views.empty()) {
        CView* view = m_views.front();
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        if (!m_views.empty() && m_views.front() == view)
            RemoveView(view); // a view without a window
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    const QFileInfo info(QFile::decodeName(lpszPathName ? lpszPathName : ""));
    m_strPathName = QFile::encodeName(info.absoluteFilePath()).toStdString();
    SetTitle(QFile::encodeName(info.fileName()).constData());
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView) {
    m_views.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        return;
    std::erase(m_views, pView);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList() {
    if (m_views.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    for (CView* view : m_views)
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
}

std::vector<CFrameWnd*> CDocument::Frames() const {
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views)
        if (CFrameWnd* frame = view->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    return frames;
}

void CDocument::UpdateFrameCounts() {
    const std::vector<CFrameWnd*> frames = Frames();
    int number = 0;
    for (CFrameWnd* frame : frames) {
        frame->m_nWindow = frames.size() > 1 ? ++number : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
