// The multiple-document main window: a QMainWindow around a QMdiArea, and
// the command route. A command goes to the active document window's view,
// the view's document, the window, the application; then to this frame and
// the application again. Every command action and every bar button with a
// "commandId" property is enabled by that route: when a menu is about to
// show, after every command and when the active window changes.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <map>
#include <vector>

#include "framework/command.h"

class CDocument;
class CView;
class QMdiSubWindow;
class QMenu;

class CMDIFrameWnd : public QMainWindow, public CommandTarget {
public:
    CMDIFrameWnd();

    // The title (the active window's is added to it), then OnCreate; FALSE
    // when OnCreate fails (the caller deletes the frame).
    bool LoadFrame(const char* title);
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The current document window, or null.
    QMdiSubWindow* MDIGetActive() const { return m_pMdiArea->currentSubWindow(); }
    CView* GetActiveView() const; // of the active document window, or null
    CDocument* GetActiveDocument() const;

    // Runs `action`'s command through the route from now on, and enables it by it.
    void AddCommand(UINT nID, QAction* action);
    QAction* FindCommand(UINT nID) const;
    void OnCommand(UINT nID);
    std::vector<CommandTarget*> CommandRoute() const;
    CommandStatus CommandState(UINT nID) const;
    void UpdateCommandUI();
    void UpdateOnShow(QMenu* menu); // UpdateCommandUI whenever it is about to show
    // The document template made a window with `pView`, not yet shown: the
    // frame connects to the view's signals here.
    virtual void OnViewMade(CView*) {}
    // The template tried to open `pDoc` from `lpszPathName`; not opened:
    // it is discarded next, its window never shown.
    virtual void OnDocumentOpened(CDocument*, const char*, bool) {}

protected:
    virtual int OnCreate() { return 0; }
    // The active document window changed (after the views were told).
    virtual void OnActiveWindowChanged() {}
    void closeEvent(QCloseEvent* event) override; // closes every document

private:
    void OnSubWindowActivated();

    QMdiArea* m_pMdiArea;
    QString m_strTitle;
    QPointer<CView> m_pActiveView; // the view last told it is active
    std::map<UINT, QAction*> m_commands;
};
