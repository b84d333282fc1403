// The container layer's reasons (container_fault.h) in plain words, for
// every command that reads a TYX file.
#pragma once

#include <cstdint>
#include <string>

#include "container/container_fault.h"
#include "container/record_reader.h"

// Why `path` could not be read as a container.
std::string ContainerFaultText(const std::string& path, const ContainerStatus& status);

// Why walking the record table of `path` stopped.
std::string RecordTableText(const std::string& path, const ContainerStatus& status,
                            const RecordTableEnd& end);
