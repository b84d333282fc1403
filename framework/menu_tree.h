// Framework use only: the drop-down menus of one menu resource, made for one
// frame. Items send their command to the frame; before a menu shows, the
// frame refreshes which of its items are enabled.
#pragma once

#include <QPointer>
#include <vector>

#include "framework/resources.h"

class CFrameWnd;
class QAction;
class QMenu;
class QWidget;

class MenuTree {
public:
    MenuTree(const MenuResource& resource, CFrameWnd* frame, QWidget* parent);
    ~MenuTree();
    MenuTree(const MenuTree&) = delete;
    MenuTree& operator=(const MenuTree&) = delete;

    const std::vector<QMenu*>& Popups() const { return m_popups; }
    QAction* FindAction(UINT id) const;
    // Sets each item's enabled and checked state from the frame's route and
    // fills the recent-file list in place of its placeholder.
    void Update(QMenu* menu);

private:
    QMenu* Build(const MenuItem& popup, QWidget* parent);
    void AddItem(QMenu* menu, const MenuItem& item);
    void ConnectCommand(QAction* action, QMenu* menu, UINT id);
    void FillRecentFiles(QMenu* menu);

    CFrameWnd* m_frame;
    std::vector<QMenu*> m_popups; // children of the frame's widget
    std::vector<QPointer<QMenu>> m_popupGuards;
    std::vector<QPointer<QMenu>> m_allMenus;
};

// Command id of a menu or toolbar action (0 for none).
UINT CommandIdOf(const QAction* action);
void SetCommandId(QAction* action, UINT id);

// The Qt key sequence of an accelerator.
int KeyOf(const Accelerator& accelerator);
