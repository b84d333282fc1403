// The selection bar: a toolbar band holding the controls of template 128
// (the View and Cycle edits, their "max" labels, eight colour wells). It
// passes its wells' colour changes on as its own signal.
#pragma once

#include <QToolBar>
#include <map>

#include "framework/afx_types.h"

class QLineEdit;
class SECWellButton;

class CMyDlgBar : public QToolBar {
    Q_OBJECT
public:
    explicit CMyDlgBar(QWidget* parent = nullptr);
    // Builds template `nIDTemplate`; false when it is missing.
    bool Create(UINT nIDTemplate);

    QWidget* GetDlgItem(UINT nID) const;
    // A control of our own after the template's, found by GetDlgItem too.
    void AddControl(UINT nID, QWidget* control);
    template <class T> T* Item(UINT nID) const { return qobject_cast<T*>(GetDlgItem(nID)); }
    // The frame's shortcuts that the edits must not take for themselves.
    void KeepKeysFromEdits(const QList<QKeySequence>& keys);

    void OnWellColorChanged(UINT nID, COLORREF color);

signals:
    void wellColorChanged(UINT nID, COLORREF color);

private:
    std::map<UINT, QWidget*> m_controls;
};
