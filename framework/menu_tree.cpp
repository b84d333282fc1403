/*
 * Builds Qt menus from a menu resource and keeps them in step with the frame's command route. The
 * constructor builds the popups recursively, tagging actions with their command id as a dynamic
 * property; the other functions find an item again through that tag. A click is queued to the
 * frame's OnCommand, while aboutToShow runs Update, which rebuilds the recent-file entries before
 * it asks the route for item states. Menus are held through guarded pointers because their parent
 * widget may delete them before the tree does.
 */
#include "framework/menu_tree.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include "framework/frame_wnd.h"
#include "framework/win_app.h"

namespace {

constexpr const char kCommandProperty[] = "tyx.command";
constexpr const char kRecentProperty[] = "tyx.recent";

// Carries one item through the route: handlers leave their answer in the CCmdUI fields, and Apply
// then copies it to the action.
class ItemState : public CCmdUI {
public:
    explicit ItemState(QAction* action) : CCmdUI(CommandIdOf(action)), m_action(action) {}
    void Apply() {
        m_action->setEnabled(m_bEnabled != FALSE);
        // A negative m_nCheck leaves the check mark as it is; zero makes the action checkable but
        // unchecked.
        if (m_nCheck >= 0) {
            m_action->setCheckable(true);
            m_action->setChecked(m_nCheck != 0);
        }
    }

private:
    QAction* m_action;
};

} // namespace

// An action that was never tagged has an invalid property, which converts to 0, the same answer as
// for null.
UINT CommandIdOf(const QAction* action) {
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

void SetCommandId(QAction* action, UINT id) {
    action->setProperty(kCommandProperty, id);
}

// Letters and digits have the same codes in both systems, and function keys are moved by offset:
// VK_F1 + 4 becomes Qt::Key_F1 + 4, which is F5. 'S' with FCONTROL gives Qt::CTRL | Qt::Key_S. A
// key outside the list gives 0, without its modifiers.
int KeyOf(const Accelerator& accelerator) {
    const WORD vk = accelerator.key;
    int key = 0;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = vk;
    else if (vk >= VK_F1 && vk < VK_F1 + 24)
        key = Qt::Key_F1 + (vk - VK_F1);
    else if (vk == VK_BACK)
        key = Qt::Key_Backspace;
    else if (vk == VK_TAB)
        key = Qt::Key_Tab;
    else if (vk == VK_RETURN)
        key = Qt::Key_Return;
    else if (vk == VK_ESCAPE)
        key = Qt::Key_Escape;
    else if (vk == VK_INSERT)
        key = Qt::Key_Insert;
    else if (vk == VK_DELETE)
        key = Qt::Key_Delete;
    else
        return 0;
    if (accelerator.flags & FCONTROL)
        key |= Qt::CTRL;
    if (accelerator.flags & FSHIFT)
        key |= Qt::SHIFT;
    if (accelerator.flags & FALT)
        key |= Qt::ALT;
    return key;
}

MenuTree::MenuTree(const MenuResource& resource, CFrameWnd* frame, QWidget* parent)
    : m_frame(frame) {
    for (const MenuItem& item : resource.items) {
        m_popups.push_back(Build(item, parent));
        m_popupGuards.emplace_back(m_popups.back());
    }
}

MenuTree::~MenuTree() {
    // Submenus are children of their popup and go with it, so deleting the top level is enough.
    for (QPointer<QMenu>& popup : m_popupGuards)
        delete popup.data(); // the frame's widget may have taken them already
}

QMenu* MenuTree::Build(const MenuItem& popup, QWidget* parent) {
    auto* menu = new QMenu(QString::fromUtf8(popup.text), parent);
    m_allMenus.emplace_back(menu);
    for (const MenuItem& item : popup.popup)
        AddItem(menu, item);
    // The menu is the connection's context, so the lambda, which holds this tree, is dropped with
    // the menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { Update(menu); });
    return menu;
}

void MenuTree::AddItem(QMenu* menu, const MenuItem& item) {
    if (item.flags & MF_SEPARATOR) {
        menu->addSeparator();
        return;
    }
    if (!item.popup.empty()) {
        menu->addMenu(Build(item, menu));
        return;
    }
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    SetCommandId(action, item.id);
    // The status-bar prompt: field 0 of the string numbered like the command.
    action->setStatusTip(
        QString::fromUtf8(AfxExtractSubString(AfxLoadString(item.id), 0).GetString()));
    // The resource's state holds until the first Update replaces it.
    action->setEnabled(!(item.flags & MF_GRAYED));
    if (item.flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    ConnectCommand(action, menu, item.id);
}

// The command arrives once the menu has finished with the click, as a menu's
// command does on Windows: a command that ends the frame (Exit) deletes the
// menu, which must not happen inside the menu's own mouse handler.
void MenuTree::ConnectCommand(QAction* action, QMenu* menu, UINT id) {
    // With the menu as receiver, a queued command is discarded if the menu is deleted before
    // delivery. The id travels in the low word and the notification code 0 in the high word.
    QObject::connect(
        action, &QAction::triggered, menu,
        [this, id] { m_frame->OnCommand(MAKEWPARAM(WORD(id), 0), 0); }, Qt::QueuedConnection);
}

// Recent-file entries are skipped because the first of them shares its id with the placeholder,
// which is the action wanted here.
QAction* MenuTree::FindAction(UINT id) const {
    for (const QPointer<QMenu>& menu : m_allMenus)
        if (menu)
            for (QAction* action : menu->actions())
                if (CommandIdOf(action) == id && !action->property(kRecentProperty).toBool())
                    return action;
    return nullptr;
}

void MenuTree::FillRecentFiles(QMenu* menu) {
    // Old entries go first, so that repeated calls add no duplicates and the search below can
    // match just the placeholder. actions() returns a copy of the list, which allows deleting
    // during the loop.
    for (QAction* action : menu->actions())
        if (action->property(kRecentProperty).toBool())
            delete action;
    QAction* placeholder = nullptr;
    for (QAction* action : menu->actions())
        if (CommandIdOf(action) == ID_FILE_MRU_FILE1)
            placeholder = action;
    CWinApp* app = AfxGetApp();
    if (!placeholder || !app)
        return;
    const std::vector<CString>& files = app->GetRecentFiles();
    placeholder->setVisible(files.empty()); // "Recent File", grayed, when the list is empty
    // Inserting before the placeholder keeps the list's order. The third file, i = 2, is labelled
    // "&3 ..." and sends ID_FILE_MRU_FILE1 + 2.
    for (size_t i = 0; i < files.size() && i < 16; ++i) {
        auto* action = new QAction(
            QString("&%1 %2").arg(i + 1).arg(QString::fromUtf8(files[i].GetString())), menu);
        const UINT id = ID_FILE_MRU_FILE1 + UINT(i);
        SetCommandId(action, id);
        action->setProperty(kRecentProperty, true);
        ConnectCommand(action, menu, id);
        menu->insertAction(placeholder, action);
    }
}

void MenuTree::Update(QMenu* menu) {
    FillRecentFiles(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || CommandIdOf(action) == 0)
            continue;
        ItemState state(action);
        CCmdTarget::UpdateCommandState(*m_frame, state);
        state.Apply();
    }
}
