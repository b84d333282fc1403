// The system's folder for temporary files.
#pragma once

#include <string>

// $TMPDIR when set and not empty, else /tmp (GetTempPathW on Windows: TMP,
// TEMP, ...); always ends in a separator.
std::string TempFolder();
