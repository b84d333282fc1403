// Names of temporary files in the system's temporary folder.
#pragma once

#include "platform/unique_file.h"

// Fills `buffer` (at least kPathLimit bytes) with the path of a new, empty,
// exclusively created temporary file "SC<HEX>.TMP". With `ext` (a dot and
// three letters) the file is created, as exclusively, with the name ending in
// those characters instead of ".TMP"; the folder is never changed. Gives
// `buffer`, or null when `buffer` is null or no name could be made.
char* MakeTempName(char* buffer, const char* ext);
