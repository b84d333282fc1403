// Documents: the data of one opened file, shown by one or more views.
#pragma once

#include <vector>

#include "framework/cmd_target.h"
#include "framework/cstring.h"

class CDocTemplate;
class CFrameWnd;
class CView;
class QIODevice;

// The stream Serialize reads from or writes to.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(QIODevice* device, Mode mode) : m_pDevice(device), m_nMode(mode) {}
    BOOL IsLoading() const { return m_nMode == load; }
    BOOL IsStoring() const { return m_nMode == store; }
    UINT Read(void* buffer, UINT count); // bytes read
    BOOL Write(const void* buffer, UINT count);

private:
    QIODevice* m_pDevice;
    Mode m_nMode;
};

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;
    static constexpr const char kClassName[] = "CDocument";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CDocument>(); }
    const MessageMap* GetMessageMap() const override;

    // The overridable steps, in slot order.
    virtual void Serialize(CArchive& ar); // default: reads and writes nothing
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);
    virtual void DeleteContents();                     // default: nothing
    virtual BOOL OnNewDocument();                      // clears contents, path and flag
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName); // default: Serialize from the file
    virtual void OnCloseDocument(); // destroys the windows, DeleteContents, deletes the document
    virtual BOOL SaveModified();    // TRUE: the document may close (the framework writes no files)
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Records the full path; the title becomes the file name, and the path
    // joins the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Numbers the frames showing this document (":1", ":2" in their titles
    // when there is more than one) and refreshes their titles.
    void UpdateFrameCounts();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // File Close.
    void OnFileClose();

    BOOL m_bAutoDelete = TRUE; // deleted when its last view goes
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    virtual void OnChangedViewList();

private:
    std::vector<CFrameWnd*> Frames() const;

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
