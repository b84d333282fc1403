// The per-user registry over QSettings. A key path like
// "Software\<company>\<product>\<rest...>" is, on Windows, that key under HKEY_CURRENT_USER; on
// other systems the group <rest> (joined by '/') of the INI file
// $XDG_CONFIG_HOME/<company>/<product>.conf.
#pragma once

#include <memory>

class QSettings;

// The key's settings, positioned in its group; null when the path does not
// name at least Software, a company and a product. Writes become visible
// to others at sync(); a failed sync() means the key could not be written.
std::unique_ptr<QSettings> OpenUserRegistryKey(const char* keyPath);
