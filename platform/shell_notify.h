// Tells the desktop shell that file type registrations changed, so that
// Explorer shows the new icon and open command without a new logon.
#pragma once

void NotifyFileTypesChanged();
