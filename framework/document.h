// The document base: path and title, the modified flag, the views that show
// it, and the close sequence (windows first, then DeleteContents, then the
// template deletes the document).
#pragma once

#include <vector>

#include "framework/command.h"
#include "framework/cstring.h"

class CArchive;
class CMultiDocTemplate;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual void Serialize(CArchive&) {}
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual void DeleteContents() {}
    // Clears the contents, the path and the modified flag.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR) { return TRUE; }
    // Closes every window on the document, DeleteContents, then the template
    // deletes it. Also runs when its last window closes.
    virtual void OnCloseDocument();
    // File Close. Save and Save As have no handler: nothing writes a document.
    bool OnCmdMsg(UINT nID, CCmdUI* pState) override;

    const CString& GetPathName() const { return m_strPathName; }
    // Also the title (the file name) and, with bAddToMRU, the recent-file list.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Window titles: the title, with ":n" when there are several windows.
    void UpdateFrameTitles();

    CMultiDocTemplate* m_pDocTemplate = nullptr;

private:
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    bool m_bClosing = false;
    std::vector<CView*> m_views;
};
