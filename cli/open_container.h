// Reading a container for info, check and extract: the container layer's
// scan, with its reasons put in plain words.
#pragma once

#include <ostream>
#include <string>

#include "container/container_scan.h"

// Reads the header and the records the header can hold, handing each record
// to `visit` when one is given. False with a plain-words reason in `error`;
// also, unless `extra` says to list them, when records follow the ones the
// header's views can hold.
bool ScanContainerFile(const std::string& path, ContainerScan* scan, std::string* error,
                       const RecordVisitor& visit = nullptr,
                       ExtraRecords extra = ExtraRecords::Refuse);

// ScanContainerFile for a command: false once the reason is said on `err`.
bool ScanContainerOrSay(const std::string& path, ContainerScan* scan, std::ostream& err);

// A path that names a file that can be opened; false with "cannot open ..."
// or "... is a folder ..." in `error`.
bool CanOpenContainerFile(const std::string& path, std::string* error);
