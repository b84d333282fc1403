// Document templates: one document type (resource number, template string,
// document / frame / view classes) and its open documents.
#pragma once

#include <vector>

#include "framework/cmd_target.h"
#include "framework/cstring.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
public:
    // Fields of the template string (string resource nIDResource), newline-separated.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override; // closes no documents: close them first

    UINT GetResourceId() const { return m_nIDResource; }
    // FALSE (and an empty string) when the field is missing or empty.
    BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // Makes document, frame and view, then loads the file. On FALSE from
    // OnOpenDocument the frame is destroyed, which closes the document: no
    // window shows. With a null path the document is a new one.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    // A new frame with a view on `pDoc`; null on failure. `pOther` is the
    // frame the new one is made like (New Window), or null.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
    CDocument* FindDocument(LPCTSTR lpszPathName) const; // open document with that path
    void CloseAllDocuments(BOOL bEndSession);
    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

private:
    std::vector<CDocument*> m_docs;
};

// The template of a multiple-document application (one frame per window).
class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
