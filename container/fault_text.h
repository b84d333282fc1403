// The loader's reasons in short words, for the desktop program's status bar
// and tyxtool's messages alike.
#pragma once

#include <cstdint>
#include <string>

#include "container/container_fault.h"
#include "container/packer.h"
#include "container/record_reader.h"

// "not a TYX container", "compressed data damaged", ...; for faults with a
// system reason, that reason follows after a colon. Empty for no fault.
std::string ContainerFaultReason(const ContainerStatus& status);

// Where a pack failed and why: "temporary folder /tmp/x: No such file or
// directory", "/out/x.TYX: No space left on device". Empty for no fault.
std::string PackFaultReason(const PackFault& fault);

// A view whose image could not be decoded (the load stops there but still
// succeeds): "view 3: image damaged".
std::string DamagedViewReason(int32_t view);

// Why `path` could not be read as a container: the reason words, named by
// file, with what the reason leaves out (for someone fixing the file) after.
std::string ContainerFaultText(const std::string& path, const ContainerStatus& status);

// Why walking the record table of `path` (with this header) stopped.
std::string RecordTableText(const std::string& path, const TyxHeader& header,
                            const ContainerStatus& status, const RecordTableEnd& end);
