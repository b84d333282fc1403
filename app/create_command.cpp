/*
 * Keeps the dialog on the stack, so it ends with this call.
 */
#include "app/create_command.h"

#include "app/tyx_dlg.h"

void RunCreateCommand() {
    CTYXDlg dlg;
    dlg.DoModal();
}
