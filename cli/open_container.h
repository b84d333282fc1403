// Opening a container for info and extract: the container layer's record
// reader, with its reasons put in plain words.
#pragma once

#include <string>
#include <vector>

#include "container/record_reader.h"

// Inflates `path`, reads the header and walks every record to the end of the
// data. False with a plain-words reason in `error`; also, unless `extra` says
// to list them, when there are more records than the header's views hold.
bool OpenContainer(const std::string& path, InflatedContainer* container,
                   std::vector<MemberRecord>* records, std::string* error,
                   ExtraRecords extra = ExtraRecords::Refuse);

// A path that names a file that can be opened; false with "cannot open ..."
// or "... is a folder ..." in `error`.
bool CanOpenContainerFile(const std::string& path, std::string* error);
