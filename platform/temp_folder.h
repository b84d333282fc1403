// The system's folder for temporary files.
#pragma once

#include <string>

// $TMPDIR when set and not empty, else /tmp (the root in the browser;
// GetTempPathW on Windows: TMP, TEMP, ...); always ends in a separator.
std::string TempFolder();
