// Path splitting with the same rules on every system: '/' and '\' both
// separate, a leading letter and colon is the drive.
#pragma once

#include <string>

struct PathParts {
    std::string drive;  // "C:" or empty
    std::string folder; // with its trailing separator, or empty
    std::string name;   // file name without extension
    std::string ext;    // from the last dot of the last element, dot included
};

PathParts SplitPath(const std::string& path);
