// Named sets of the eight tint colours, kept for the user in the settings
// group 1.0/Presets, and (when the user asks for it) the last colours used
// for each file. Every call opens the settings anew, so what one instance
// of the program stores the next one reads.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "framework/afx_types.h"

using TintColors = std::array<COLORREF, 8>;

// The preset names, sorted.
QStringList TintPresetNames();
// False when there is no preset of that name.
bool LoadTintPreset(const QString& name, TintColors* colors);
// Adds or replaces a preset; false for an empty name or when it could not be stored.
bool SaveTintPreset(const QString& name, const TintColors& colors);
bool DeleteTintPreset(const QString& name);

// Whether a file's last colours come back when it is opened again (off
// unless the user turned it on: a new document starts all black).
bool RemembersColorsPerFile();
void SetRemembersColorsPerFile(bool remember);
void SaveFileColors(const QString& path, const TintColors& colors);
// False when none are stored for `path`.
bool LoadFileColors(const QString& path, TintColors* colors);
