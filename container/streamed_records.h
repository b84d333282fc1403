// The loader's side of the one container reader: the container is inflated
// into its temporary file as ever, and its header and records are read from
// the bytes on their way there (or from the whole of them in memory), so that
// copying members out overlaps the inflation or the writing of the file. The
// statuses are those of the records read from the file.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "container/container_fault.h"
#include "container/format.h"
#include "container/inflated_stream.h"
#include "container/whole_inflate.h"
#include "platform/file.h"

// The first two tasks of a load. Where the container fits in memory, task 0
// inflates it whole and goes straight on to read it (its processor is warm;
// a sleeping reader would first have to be woken) while task 1 writes it to
// the temporary file. Otherwise task 0 streams it through the engine into
// the file while task 1 reads the records on their way there. Either way
// the temporary file is then opened (no sharing) into `*inflated`, and the
// inflation's status (NotInflated or InflatedUnreadable on failure) is set
// by one of the two.
class InflationRoles {
public:
    InflationRoles(const char* path, const char* tempPath, InflatedStream& stream)
        : m_path(path), m_tempPath(tempPath), m_stream(stream) {}
    InflationRoles(const InflationRoles&) = delete;
    InflationRoles& operator=(const InflationRoles&) = delete;

    // Task 0. True when the caller reads the records next.
    bool Inflate(ContainerStatus* status, ScopedFile* inflated);

    // Task 1. True when the caller reads the records next; otherwise it
    // wrote the whole inflation to the temporary file.
    bool WriteUnlessReading(ContainerStatus* status, ScopedFile* inflated);

    // After the tasks: the inflation failed (or stopped) after more bytes
    // than memory holds, which only the streamed route reaches.
    bool failedPastHeld() const { return m_failedPastHeld; }

private:
    enum class Route { Undecided, Whole, Streamed };
    void Decide(Route route);
    Route Wait();

    const char* m_path;
    const char* m_tempPath;
    InflatedStream& m_stream;
    WholeInflation m_whole;        // task 0's until decided, then task 1's
    bool m_failedPastHeld = false; // task 0's
    std::mutex m_mutex;
    std::condition_variable m_decided;
    std::atomic<Route> m_route = Route::Undecided; // set under m_mutex
};

// The header at the start of the stream (NotTyx, HeaderCut).
ContainerStatus ReadStreamHeader(InflatedStream& stream, TyxHeader* header);

// The next record into a new file at `path`, which is left in place on every
// path (MemberFileUnmade, LengthCut, RecordCut, MemberFileWrite).
ContainerStatus ExtractStreamRecord(InflatedStream& stream, const char* path);
