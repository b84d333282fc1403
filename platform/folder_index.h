// The entries of one folder whose names equal `name` without regard to ASCII
// case, as bare names. Empty when the folder cannot be read.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> FolderEntriesIgnoringCase(const std::string& folder,
                                                   const std::string& name);
