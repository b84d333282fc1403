#include "framework/doc_template.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "framework/document.h"
#include "framework/frame_wnd.h"
#include "framework/resources.h"
#include "framework/view.h"
#include "framework/win_app.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {
    for (CDocument* doc : m_docs)
        doc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString = AfxExtractSubString(AfxLoadString(m_nIDResource), int(index));
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr; // the frame has deleted itself
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // a failed frame must not take the document with it
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    if (!lpszPathName) {
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow(); // closes the document with its last view
            return nullptr;
        }
        CString name;
        GetDocString(name, docName);
        doc->SetTitle(name.IsEmpty() ? "Untitled" : name);
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow(); // closes the document with its last view
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

CDocument* CDocTemplate::FindDocument(LPCTSTR lpszPathName) const {
    if (!lpszPathName || !*lpszPathName)
        return nullptr;
    const QString wanted = QFileInfo(QFile::decodeName(lpszPathName)).absoluteFilePath();
    for (CDocument* doc : m_docs)
        if (!doc->GetPathName().IsEmpty() &&
            QFile::decodeName(static_cast<const char*>(doc->GetPathName())) == wanted)
            return doc;
    return nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    const std::vector<CDocument*> docs = m_docs;
    for (CDocument* doc : docs)
        if (std::find(m_docs.begin(), m_docs.end(), doc) != m_docs.end())
            doc->OnCloseDocument();
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    m_docs.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    std::erase(m_docs, pDoc);
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}
