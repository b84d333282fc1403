// The per-user store of the Create dialog's remembered paths: string values
// in the key Software\kavri\TYX\1.0\<section> (framework/settings.h).
#pragma once

#include "framework/afx_types.h"
#include "framework/cstring.h"

// The stored value (up to its first zero byte), or the default when the key
// or the value is missing or unreadable; a null default gives "".
CString ReadSelection(const char* lpszSection, const char* lpszValueName, const char* lpszDefault);

// Stores the text (an empty one too). When the store cannot be written,
// shows "Couldn't create reg key '<key path>'" and gives FALSE.
BOOL WriteSelection(const char* lpszSection, const char* lpszValueName, const char* lpszText);
