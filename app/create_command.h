// File New: runs the Create dialog modally (the dialog does its own work).
// The application and the main frame both bind ID_FILE_NEW to it.
#pragma once

void RunCreateCommand();
