// Names of temporary files in the system's temporary folder.
#pragma once

// Fills `buffer` (at least 260 bytes) with the path of a new, empty, exclusively
// created temporary file "SC<hex>.TMP". With `ext` (a dot and three letters)
// the file name is upper-cased and created with that extension instead.
// Gives `buffer`, or null when `buffer` is null or no name could be made.
char* MakeTempName(char* buffer, const char* ext);
