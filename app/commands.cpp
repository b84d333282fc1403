/*
 * Turns the menu, accelerator, string, toolbar and icon resources into Qt objects.
 * MakeCommandActions has to run first: it makes one QAction per command id, and MakeMenuBar and
 * LoadToolBar only look ids up in that map. Because a command's menu entries and its toolbar
 * button share one action, a change to its text, icon, checked or enabled state shows in all of
 * them.
 */
#include "app/commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

#include "res/resource_ids.h"
#include "res/resource_types.h"

namespace {

// Virtual-key codes to Qt's. F5 is VK_F1 + 4 and becomes Qt::Key_F1 + 4; letters and digits have
// the same value in both sets and pass through unchanged. Punctuation and editing keys differ, so
// a new accelerator on such a key needs its own case here.
QKeySequence KeyOf(const Accelerator& key) {
    int code = key.key;
    if (key.key >= VK_F1 && key.key < VK_F1 + 12)
        code = Qt::Key_F1 + (key.key - VK_F1);
    else if (key.key == VK_BACK)
        code = Qt::Key_Backspace;
    else if (key.key == VK_INSERT)
        code = Qt::Key_Insert;
    else if (key.key == VK_DELETE)
        code = Qt::Key_Delete;
    else if (key.key == VK_ADD)
        code = Qt::Key_Plus;
    else if (key.key == VK_OEM_PLUS)
        code = Qt::Key_Equal;
    else if (key.key == VK_OEM_MINUS)
        code = Qt::Key_Minus;
    else if (key.key == VK_OEM_4)
        code = Qt::Key_BracketLeft;
    else if (key.key == VK_OEM_6)
        code = Qt::Key_BracketRight;
    // Qt's modifiers are high bits that don't overlap the key code, so they can be or-ed onto it.
    if (key.flags & FCONTROL)
        code |= Qt::CTRL;
    if (key.flags & FSHIFT)
        code |= Qt::SHIFT;
    if (key.flags & FALT)
        code |= Qt::ALT;
    return QKeySequence(code);
}

// Finds or makes the action of a command, so an id met in both menus and in the accelerator table
// still gets a single one. Prompt, tooltip and checkability are set only on the first call.
QAction* Action(CommandActions& actions, UINT id, QObject* owner) {
    // A reference to the map's slot: operator[] inserts a null pointer for a new id, and the
    // assignment below fills it in place.
    QAction*& action = actions[id];
    if (!action) {
        action = new QAction(owner);
        const char* prompt = LoadResourceString(id);
        action->setStatusTip(QString::fromStdString(AfxExtractSubString(prompt, 0).str()));
        action->setToolTip(QString::fromStdString(AfxExtractSubString(prompt, 1).str()));
        // The commands that show an on/off state; a new toggle command must be added here or its
        // action cannot display a check mark.
        action->setCheckable(id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR ||
                             id == ID_VIEW_PLAY || id == ID_VIEW_PING_PONG ||
                             id == ID_VIEW_ALL_VIEWS || id == ID_VIEW_ONION_SKIN ||
                             id == ID_VIEW_MASK_LEGEND);
    }
    return action;
}

void AddMenuCommands(std::span<const MenuItem> items, CommandActions& actions, QObject* owner) {
    for (const MenuItem& item : items) {
        // Submenus are walked to any depth. An item that opens a popup gets no action itself, and
        // neither does a separator with id 0.
        AddMenuCommands(item.popup, actions, owner);
        if (item.popup.empty() && item.id != 0)
            Action(actions, item.id, owner)
                ->setText(QString::fromUtf8(item.text).section('\t', 0, 0));
    }
}

void FillMenu(QMenu& menu, std::span<const MenuItem> items, const CommandActions& actions) {
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR)
            menu.addSeparator();
        else if (auto found = actions.find(item.id); found != actions.end())
            menu.addAction(found->second);
    }
}

} // namespace

CommandActions MakeCommandActions(QObject* owner) {
    CommandActions actions;
    for (UINT menu : {IDR_MAINFRAME, IDR_TYXTYPE})
        if (const MenuResource* resource = FindMenu(menu))
            AddMenuCommands(resource->items, actions, owner);
    // Comes after the menus, and also creates actions for commands that have a key but no menu
    // entry; those stay without text.
    if (const AcceleratorTable* keys = FindAccelerators(IDR_MAINFRAME))
        for (const Accelerator& key : keys->keys) {
            QAction* action = Action(actions, key.command, owner);
            // setShortcuts replaces the whole list, so the new key is appended to the existing
            // ones; a command with two accelerators keeps both.
            action->setShortcuts(action->shortcuts() << KeyOf(key));
        }
    return actions;
}

QMenuBar* MakeMenuBar(UINT id, const CommandActions& actions, QWidget* parent,
                      std::vector<QMenu*>& popups) {
    auto* bar = new QMenuBar(parent);
    bar->setNativeMenuBar(false);
    if (const MenuResource* resource = FindMenu(id))
        for (const MenuItem& item : resource->items) {
            QMenu* menu = bar->addMenu(QString::fromUtf8(item.text));
            FillMenu(*menu, item.popup, actions);
            popups.push_back(menu);
        }
    return bar;
}

bool LoadToolBar(QToolBar& toolbar, UINT id, const CommandActions& actions) {
    const ToolBarResource* resource = FindToolBar(id);
    const BitmapResource* bitmap = FindBitmap(id);
    if (!resource || !bitmap)
        return false;
    const QPixmap strip(bitmap->xpm);
    toolbar.setIconSize(QSize(resource->buttonWidth, resource->buttonHeight));
    // Counts buttons, not items: in the list A, separator, B, the picture of B is number 1 in the
    // strip, at x = buttonWidth.
    int image = 0;
    for (UINT command : resource->items) {
        auto found = actions.find(command);
        if (command == ID_SEPARATOR || found == actions.end()) {
            toolbar.addSeparator();
            continue;
        }
        found->second->setIcon(QIcon(strip.copy(image++ * resource->buttonWidth, 0,
                                                resource->buttonWidth, resource->buttonHeight)));
        toolbar.addAction(found->second);
    }
    return true;
}

QIcon ResourceIcon(UINT id) {
    const IconResource* icon = FindIcon(id);
    return icon && icon->xpm ? QIcon(QPixmap(icon->xpm)) : QIcon();
}
