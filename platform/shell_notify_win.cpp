/*
 * Sends the shell an association-changed event, which names no particular item.
 */
#include <windows.h>

#include <shlobj.h>

#include "platform/shell_notify.h"

void NotifyFileTypesChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}
