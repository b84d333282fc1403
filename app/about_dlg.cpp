/*
 * Builds the About box from its dialog template and replaces only the static items of icon style,
 * with a label showing a 32 by 32 picture.
 */
#include "app/about_dlg.h"

#include <QLabel>

#include "app/commands.h"
#include "res/resource_ids.h"
#include "res/resource_types.h"

CAboutDlg::CAboutDlg() : CDialog(FindDialogTemplate(IDD_ABOUTBOX)) {}

QWidget* CAboutDlg::MakeControl(const DialogItem& item, QWidget* parent) {
    if (item.kind != ControlClass::Static || (item.style & SS_TYPEMASK) != SS_ICON)
        return nullptr;
    auto* label = new QLabel(parent);
    label->setPixmap(ResourceIcon(item.resource).pixmap(32, 32));
    return label;
}
