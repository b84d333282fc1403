// The document template: one document type (template string, icon) and its
// three classes. Opening makes the document, its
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
    // Fields of the template string.
    enum DocStringIndex { docName = 1, filterName = 3, filterExt, regFileTypeId, regFileTypeName };
    using DocFactory = CDocument* (*)();
    using FrameFactory = QMdiSubWindow* (*)();
    using ViewFactory = CView* (*)();

    // `docString`: the seven newline-separated fields; `icon`: the windows' and files' icon.
    CMultiDocTemplate(const char* docString, QIcon icon, DocFactory newDoc, FrameFactory newFrame,
                      ViewFactory newView);
    template <class Doc, class Frame, class View>
    static CMultiDocTemplate* Make(const char* docString, QIcon icon) {
        return new CMultiDocTemplate(docString, icon, &New<CDocument, Doc>,
                                     &New<QMdiSubWindow, Frame>, &New<CView, View>);
    }
    template <class Base, class T> static Base* New() { return new T; }
    ~CMultiDocTemplate();

    // The document of `path` in a new window of the main frame's area; null
    // when it cannot be opened (nothing is shown then).
    CDocument* OpenDocumentFile(const char* lpszPathName);
    // A further window with a view on `pDoc`, shown and active.
    QMdiSubWindow* CreateNewFrame(CDocument* pDoc);
    CDocument* FindDocument(const char* lpszPathName) const;
    void CloseAllDocuments();
    void RemoveDocument(CDocument* pDoc); // deletes it

    bool GetDocString(CString& rString, DocStringIndex index) const;
    const QIcon& GetIcon() const { return m_icon; }

private:
    QMdiSubWindow* MakeFrame(CDocument* pDoc);
    QMdiSubWindow* ShowFrame(QMdiSubWindow* frame);

    CString m_strDocString;
    QIcon m_icon;
    DocFactory m_newDoc;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::vector<std::unique_ptr<CDocument>> m_docs;
};

// The application's document area (the main window's central QMdiArea), or null.
QMdiArea* MainMdiArea();
