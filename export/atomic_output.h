// Writing an output file so that it appears complete or not at all: the bytes
// go to a new file of a unique name in the output's folder, which is renamed
// over the output only when everything was written and closed.
// The new file is removed when the process is interrupted (platform/interrupt.h).
#pragma once

#include <functional>
#include <string>

#include "export/export_result.h"
#include "platform/byte_sink.h"

// Produces the file's bytes into the sink; any failure it reports is passed on.
using ProduceBytes = std::function<ExportResult(ByteSink&)>;

// The new file is made exclusively (never through a link, never over another
// file) with the ordinary permissions of a new file; an output that already
// exists keeps its permissions. On every failure the new file is removed and
// an existing output is left as it was. An output path that names a folder,
// a link or a device is refused with NotRegularFile.
ExportResult WriteFileReplacing(const std::string& path, const ProduceBytes& produce);

// The name of the new sibling file for `path` with a given unique number
// (exposed so tests can recognise leftovers): the output's folder + ".tyx-"
// + upper-case hex digits + ".part".
std::string PartialFileName(const std::string& path, unsigned number);
