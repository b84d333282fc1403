// The header and record table of a container, read while it is inflated and
// never written anywhere: the members' bytes are passed over (or handed to a
// visitor), and the inflation stops after the last record the header can
// hold, so what follows costs nothing. Used by tyxtool's info, check and
// extract.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "container/container_fault.h"
#include "container/format.h"
#include "container/inflating_reader.h"
#include "container/record_reader.h"

// The most records a header can hold: an image and a mask for each of its
// views (1 to 8; other counts as the nearest).
int RecordsHeaderHolds(const TyxHeader& header);

struct ContainerScan {
    TyxHeader header;
    std::vector<MemberRecord> records;
    RecordTableEnd end;       // where the table stopped, on RecordCut or LengthCut
    uint64_t headerBytes = 0; // inflated bytes of the header that were there (HeaderCut)
    // Inflated bytes follow the records the header can hold (not inflated further).
    bool dataAfterRecords = false;
    // The file goes on after the end of its compressed stream (a second
    // stream, or anything else appended).
    bool bytesAfterStream = false;
};

// Takes a record's bytes from the reader: exactly `record.size` of them, or
// a fault. Given each record in turn once its length is read.
using RecordVisitor =
    std::function<ContainerStatus(const MemberRecord& record, InflatingReader& bytes)>;

// Scans `path`. Faults: NotInflated (missing, unreadable, damaged or cut
// stream up to where the scan stopped), NotTyx, HeaderCut, LengthCut,
// RecordCut, or the visitor's. Without a visitor the members are passed over.
ContainerStatus ScanContainer(const char* path, ContainerScan* scan,
                              const RecordVisitor& visit = nullptr);

// A visitor's pass over `record`: RecordCut or NotInflated when its bytes end early.
ContainerStatus PassOverRecord(InflatingReader& bytes, const MemberRecord& record);

// A visitor's copy of `record` into the file at `path` (created or
// truncated, never through a link), which is left in place on every path:
// MemberFileUnmade, RecordCut, NotInflated or MemberFileWrite.
ContainerStatus CopyRecordToFile(InflatingReader& bytes, const MemberRecord& record,
                                 const char* path);
