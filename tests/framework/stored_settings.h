// The settings a program wrote, read where the system keeps them: the
// registry key HKCU\Software\<company>\<product> on Windows, the file
// $XDG_CONFIG_HOME/<company>/<product>.conf elsewhere. Names below it as
// the program gives them ("1.0/Selections/LastMaskDir").
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

inline std::unique_ptr<QSettings> StoredSettings(const QString& company, const QString& product) {
#ifdef _WIN32
    return std::make_unique<QSettings>("HKEY_CURRENT_USER\\Software\\" + company + "\\" + product,
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(qEnvironmentVariable("XDG_CONFIG_HOME") + "/" + company +
                                           "/" + product + ".conf",
                                       QSettings::IniFormat);
#endif
}
