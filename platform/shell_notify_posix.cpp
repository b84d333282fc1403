#include "platform/shell_notify.h"

// The freedesktop.org databases are refreshed by their own tools, which the
// registration starts itself.
void NotifyFileTypesChanged() {}
