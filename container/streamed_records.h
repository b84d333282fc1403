// The loader's side of the one container reader: the container is inflated
// into its temporary file as ever, and its header and records are read from
// the bytes on their way there (or from the whole of them in memory), so that
// copying members out overlaps the inflation or the writing of the file. The
// statuses are those of the records read from the file.
#pragma once

#include "container/container_fault.h"
#include "container/format.h"
#include "container/inflated_stream.h"
#include "container/whole_inflate.h"
#include "container/zlib_engine.h"
#include "platform/file.h"

// Inflates `path` into the temporary file `tempPath`, passing every piece
// written to `stream`, then opens the temporary file (no sharing) into
// `*inflated` and finishes the stream, on every way out. NotInflated or
// InflatedUnreadable on failure.
ContainerStatus InflateIntoStream(const char* path, const char* tempPath,
                                  const EngineOptions& options, InflatedStream& stream,
                                  ScopedFile* inflated);

// Inflates `path` in memory into the whole of `stream` where it fits (see
// whole_inflate.h): true, with `*whole` holding the bytes for the temporary
// file. False, with nothing put in the stream, where it does not.
bool InflateWholeIntoStream(const char* path, InflatedStream& stream, WholeInflation* whole);

// Writes the bytes of a whole inflation into the temporary file `tempPath`
// and opens it (no sharing) into `*inflated`. NotInflated or
// InflatedUnreadable on failure.
ContainerStatus WriteInflatedContainer(const char* tempPath, const WholeInflation& whole,
                                       ScopedFile* inflated);

// The header at the start of the stream (NotTyx, HeaderCut).
ContainerStatus ReadStreamHeader(InflatedStream& stream, TyxHeader* header);

// The next record into a new file at `path`, which is left in place on every
// path (MemberFileUnmade, LengthCut, RecordCut, MemberFileWrite).
ContainerStatus ExtractStreamRecord(InflatedStream& stream, const char* path);
