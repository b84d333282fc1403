// An edit with a "..." button at its right that picks a file: the edit is
// narrowed to make room, and a confirmed file's full path replaces its text.
#pragma once

#include <QPointer>
#include <string>

#include "framework/wnd.h"

class QPushButton;

class CBrowseEdit : public CWnd {
public:
    CBrowseEdit();
    ~CBrowseEdit() override;
    static constexpr const char kClassName[] = "CBrowseEdit";
    const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CBrowseEdit>(); }

    // Takes over the edit `nID` of `pParent`, narrows it and places the
    // button at its right. FALSE when there is no such control.
    BOOL AttachEdit(UINT nID, CWnd* pParent);

    // "Desc|*.ext|Desc|*.ext||", as file dialogs take them.
    void SetFilter(const std::string& filter) { m_strFilter = filter; }
    // Extension (no dot) added to a typed name that has none; empty: none.
    void SetDefaultExtension(const std::string& extension) { m_strDefExt = extension; }
    // Where the file dialog starts; empty: from the edit's text.
    void SetInitialFileName(const std::string& fileName) { m_strInitialFileName = fileName; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    const std::string& GetFilter() const { return m_strFilter; }
    const std::string& GetDefaultExtension() const { return m_strDefExt; }
    const std::string& GetInitialFileName() const { return m_strInitialFileName; }
    const std::string& GetTitle() const { return m_strTitle; }
    QPushButton* GetBrowseButton() const;

    // What the button does: asks for a file and puts its full path in the edit.
    void OnBrowse();

    bool OnWidgetEvent(QEvent* event) override;

private:
    std::string m_strFilter;
    std::string m_strDefExt;
    std::string m_strInitialFileName;
    std::string m_strTitle = "Select File";
    QPointer<QPushButton> m_pButton; // beside the edit, a child of the same window
};
