// Reading a container for info, check and extract: the container layer's
// scan, with its reasons put in plain words.
#pragma once

#include <string>

#include "container/container_scan.h"

// Reads the header and the records the header can hold, handing each record
// to `visit` when one is given. False with a plain-words reason in `error`.
bool ScanContainerFile(const std::string& path, ContainerScan* scan, std::string* error,
                       const RecordVisitor& visit = nullptr);

// A path that names a file that can be opened; false with "cannot open ..."
// or "... is a folder ..." in `error`.
bool CanOpenContainerFile(const std::string& path, std::string* error);
