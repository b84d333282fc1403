// Why reading a container failed, in more detail than its result code. The
// loader and tyxtool decide from it; result codes are made only at the edge.
#pragma once

#include "container/result.h"

enum class ContainerFault {
    None,
    NullPath,
    NoTempName,         // no temporary file could be made
    NotInflated,        // missing, unreadable, not a zlib stream, damaged or cut short
    InflatedUnreadable, // the inflated temporary file could not be opened
    NotTyx,             // the inflated data does not start with "TYX "
    HeaderCut,          // the data ends inside the header
    LengthCut,          // the data ends inside a record's length word
    RecordCut,          // the data ends inside a record's bytes
    MemberFileUnmade,   // the file a member goes into could not be created
    MemberFileWrite,    // writing the member's file failed
    TooManyRecords,     // more records than the header's views can hold
    PicturesTooLarge,   // the pictures need more memory than the file's size allows
};

struct ContainerStatus {
    ContainerFault fault = ContainerFault::None;
    int systemError = 0; // the system's reason, for InflatedUnreadable and MemberFileUnmade

    bool ok() const { return fault == ContainerFault::None; }
};

// The loader's result code for a status: E_INVALIDARG, E_FAIL, E_ACCESSDENIED
// or the system's error number.
TyxResult ResultCode(const ContainerStatus& status);
