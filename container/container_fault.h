// Why reading a container failed, in more detail than its result code. The
// loader and tyxtool decide from it; result codes are made only at the edge.
#pragma once

#include <cstdint>

#include "container/result.h"

enum class ContainerFault {
    None,
    NullPath,
    NoTempName,         // no temporary file could be made (the system's reason)
    TempWrite,          // the inflated data could not be written to the temporary folder
    NotCompressed,      // empty, or not a zlib stream from its first bytes (a JPEG renamed)
    NotInflated,        // missing, unreadable, damaged or cut short
    InflatedUnreadable, // the inflated temporary file could not be opened
    NotTyx,             // the inflated data does not start with "TYX "
    HeaderCut,          // the data ends inside the header
    LengthCut,          // the data ends inside a record's length word
    RecordCut,          // the data ends inside a record's bytes
    MemberFileUnmade,   // the file a member goes into could not be created
    MemberFileWrite,    // writing the member's file failed
    TooManyRecords,     // more records than any packer writes, by far
    InflatedTooLarge,   // inflating would take more temporary space than allowed
};

struct ContainerStatus {
    ContainerFault fault = ContainerFault::None;
    // The system's reason, for NoTempName, TempWrite, InflatedUnreadable,
    // MemberFileUnmade and MemberFileWrite.
    int systemError = 0;
    uint64_t headerBytes = 0; // HeaderCut: the bytes of the header that are there

    bool ok() const { return fault == ContainerFault::None; }
};

// The loader's result code for a status: E_INVALIDARG, E_FAIL, E_ACCESSDENIED
// or the system's error number.
TyxResult ResultCode(const ContainerStatus& status);
