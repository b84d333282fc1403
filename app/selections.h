// The per-user store of the Create dialog's remembered paths: string values
// in the key Software\kavri\TYX\1.0\<section> (QSettings: the registry on
// Windows, the group 1.0/<section> of kavri/TYX.conf elsewhere).
#pragma once

#include "framework/afx_types.h"
#include "framework/cstring.h"

// "Software\kavri\TYX\1.0\<section>", the key of every per-user store the
// program keeps: these paths, the tint presets and the view options.
CString SelectionKeyPath(LPCTSTR lpszSection);

// The stored value (up to its first zero byte), or the default when the key
// or the value is missing or unreadable; a null default gives "".
CString ReadSelection(LPCTSTR lpszSection, LPCTSTR lpszValueName, LPCTSTR lpszDefault);

// Stores the text (an empty one too). When the store cannot be written,
// shows "Couldn't create reg key '<key path>'" and gives FALSE.
BOOL WriteSelection(LPCTSTR lpszSection, LPCTSTR lpszValueName, LPCTSTR lpszText);
