// The document template: one document type (resource number, template
// string, icon) and its three classes. Opening makes the document, its
// window (a QMdiSubWindow) and its view, then calls OnOpenDocument; FALSE
// closes them again before anything is shown.
#pragma once

#include <memory>
#include <vector>

#include <QIcon>

#include "framework/afx_types.h"
#include "framework/cstring.h"

class CDocument;
class CView;
class QMdiArea;
class QMdiSubWindow;

class CMultiDocTemplate {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    using DocFactory = CDocument* (*)();
    using FrameFactory = QMdiSubWindow* (*)();
    using ViewFactory = CView* (*)();

    // `docString`: the seven newline-separated fields; `icon`: the windows' and files' icon.
    CMultiDocTemplate(const char* docString, QIcon icon, DocFactory newDoc, FrameFactory newFrame,
                      ViewFactory newView);
    template <class Doc, class Frame, class View>
    static CMultiDocTemplate* Make(const char* docString, QIcon icon) {
        return new CMultiDocTemplate(
            docString, icon, [] { return static_cast<CDocument*>(new Doc); },
            [] { return static_cast<QMdiSubWindow*>(new Frame); },
            [] { return static_cast<CView*>(new View); });
    }
    ~CMultiDocTemplate();

    // The document of `path` in a new window of the main frame's area; null
    // when it cannot be opened (nothing is shown then).
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName);
    // A further window with a view on `pDoc`, shown and active.
    QMdiSubWindow* CreateNewFrame(CDocument* pDoc);
    CDocument* FindDocument(LPCTSTR lpszPathName) const;
    void CloseAllDocuments();
    void RemoveDocument(CDocument* pDoc); // deletes it
    std::vector<CDocument*> GetDocuments() const;

    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    const QIcon& GetIcon() const { return m_icon; }

private:
    QMdiSubWindow* MakeFrame(CDocument* pDoc);
    void ShowFrame(QMdiSubWindow* frame);

    CString m_strDocString;
    QIcon m_icon;
    DocFactory m_newDoc;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::vector<std::unique_ptr<CDocument>> m_docs;
};

// The application's document area (the main window's central QMdiArea), or null.
QMdiArea* AfxGetMdiArea();
