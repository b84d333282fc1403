/*
 * Builds a toolbar band from a dialog template and keeps one map from control id to widget. Create
 * fills the map, AddControl extends it, and GetDlgItem looks controls up in it. Colour changes
 * from the template's wells are passed on through the bar's own signal. KeepKeysFromEdits reaches
 * only the edits present when it is called, so it belongs after the controls are made.
 */
#include "app/my_dlg_bar.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/well_button.h"
#include "framework/dialog.h"
#include "res/resource_types.h"

namespace {

// Keys that are the frame's commands (Undo, Cut, Paste...) go to the frame
// and never change the edit.
class FrameKeys : public QObject {
public:
    FrameKeys(QObject* parent, QList<QKeySequence> keys)
        : QObject(parent), m_keys(std::move(keys)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        // Qt sends ShortcutOverride before it tries shortcuts, and KeyPress when no shortcut took
        // the key. Stopping both keeps the edit unchanged even while the frame's command is
        // disabled.
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        if (!m_keys.contains(key))
            return false;
        event->ignore(); // no override: the frame's shortcut takes it
        return true;
    }

private:
    QList<QKeySequence> m_keys;
};

} // namespace

CMyDlgBar::CMyDlgBar(QWidget* parent) : QToolBar(parent) {}

bool CMyDlgBar::Create(UINT nIDTemplate) {
    const DialogTemplate* dialog = FindDialogTemplate(nIDTemplate);
    if (!dialog)
        return false;
    auto* page = new QWidget(this);
    m_controls = PlaceDialogControls(*page, *dialog, [](const DialogItem& item, QWidget* parent) {
        // The button type is a value within the masked bits, not a flag, so it is compared whole
        // and other style bits do not matter.
        const bool well =
            item.kind == ControlClass::Button && (item.style & BS_TYPEMASK) == BS_OWNERDRAW;
        return well ? new SECWellButton(item.id, parent) : nullptr;
    });
    addWidget(page);
    for (QWidget* control : page->findChildren<QWidget*>())
        if (auto* well = qobject_cast<SECWellButton*>(control))
            connect(well, &SECWellButton::colorChanged, this, &CMyDlgBar::OnWellColorChanged);
    return true;
}

QWidget* CMyDlgBar::GetDlgItem(UINT nID) const {
    auto found = m_controls.find(nID);
    return found == m_controls.end() ? nullptr : found->second;
}

void CMyDlgBar::AddControl(UINT nID, QWidget* control) {
    addWidget(control);
    m_controls[nID] = control;
}

void CMyDlgBar::KeepKeysFromEdits(const QList<QKeySequence>& keys) {
    auto* filter = new FrameKeys(this, keys);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
}

void CMyDlgBar::OnWellColorChanged(UINT nID, COLORREF color) {
    emit wellColorChanged(nID, color);
}
