// An edit with a "..." button at its right that picks a file: the edit is
// narrowed to make room, the button is enabled and shown like the edit, and
// a confirmed file's full path replaces the edit's text.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include <QLineEdit>
#include <QPushButton>

#include "framework/afx_types.h"

class CDialog;

class CBrowseEdit : public QObject {
public:
    // Takes over the edit `nID` of `pParent`; FALSE when there is no such edit.
    bool AttachEdit(UINT nID, CDialog* pParent);

    // "Desc|*.ext|Desc|*.ext||", as file dialogs take them.
    void SetFilter(const std::string& filter) { m_strFilter = filter; }
    // Extension (no dot) added to a typed name that has none; empty: none.
    void SetDefaultExtension(const std::string& extension) { m_strDefExt = extension; }
    // Where the file dialog starts; empty: from the edit's text.
    void SetInitialFileName(const std::string& fileName) { m_strInitialFileName = fileName; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    const std::string& GetInitialFileName() const { return m_strInitialFileName; }
    QLineEdit* GetEdit() const { return m_pEdit; }
    QPushButton* GetBrowseButton() const { return m_pButton; }

    // What the button does: asks for a file and puts its full path in the edit.
    void OnBrowse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m_strFilter;
    std::string m_strDefExt;
    std::string m_strInitialFileName;
    std::string m_strTitle = "Select File";
    QPointer<QLineEdit> m_pEdit;
    QPointer<QPushButton> m_pButton; // beside the edit, a child of the same window
};
