// The desktop program's wait / arrow cursor for the logic layers: a Qt
// override cursor while they work.
#pragma once

// Installs the hook (platform/cursor.h) for the life of the program.
void InstallQtCursorHook();
