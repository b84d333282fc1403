// The document base: path and title, the modified flag, the views that show
// it, and the close sequence (windows first, then DeleteContents, then the
// template deletes the document).
#pragma once

#include <iosfwd>
#include <vector>

#include "framework/command.h"
#include "framework/cstring.h"

class CMultiDocTemplate;
class CView;

class CDocument : public CommandTarget {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual void Serialize(std::iostream&) {} // no document here has a file format
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual void DeleteContents() {}
    // Clears the contents, the path and the modified flag.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char*) { return TRUE; }
    // Closes every window on the document, DeleteContents, then the template
    // deletes it. Also runs when its last window closes.
    virtual void OnCloseDocument();
    // File Close. Save and Save As have no handler: nothing writes a document.
    bool HandleCommand(UINT nID, CommandStatus* pState) override;

    const CString& GetPathName() const { return m_strPathName; }
    // Also the title (the file name) and, with bAddToMRU, the recent-file list.
    void SetPathName(const char* lpszPathName, bool bAddToMRU = true);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const char* lpszTitle);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Window titles: the title, with ":n" when there are several windows.
    void UpdateFrameTitles();

    CMultiDocTemplate* m_pDocTemplate = nullptr;

private:
    CString m_strPathName;
    CString m_strTitle;
    bool m_bModified = false;
    bool m_bClosing = false;
    std::vector<CView*> m_views;
};
