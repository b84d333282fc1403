// Container records as the readers see them (container_scan.h for tyxtool,
// streamed_records.h for the loader), and the copy of one record into a file.
#pragma once

#include <cstdint>

#include "container/container_fault.h"
#include "container/format.h"
#include "container/member_copy.h"
#include "container/member_names.h"
#include "container/zlib_engine.h"
#include "platform/file.h"

struct MemberRecord {
    int index;
    int view;
    MemberKind kind;
    uint32_t size;
    uint64_t offset; // of the record's length word in the inflated data
};

// With masks the records alternate image, mask for each view; without, one
// image per view.
int RecordView(uint32_t flags, int index);
MemberKind RecordKindAt(uint32_t flags, int index);

// Where walking the record table stopped, for a message.
struct RecordTableEnd {
    int index = 0;          // of the record that is cut off
    uint32_t announced = 0; // its length word (RecordCut)
    uint64_t left = 0;      // bytes that follow its length word (RecordCut)
};

// The status of reading the header: ReadTyxHeader's result as a fault.
// `available`: the inflated bytes there are, for the count of a cut header.
ContainerStatus HeaderReadStatus(TyxResult read, uint64_t available);

// Why an inflation of `path` into the temporary file failed: the temporary
// folder when the engine could not write there; a file that is empty or does
// not start as a zlib stream is no container at all; else damaged data.
ContainerStatus InflationFault(const ZlibEngine& engine, const char* path);

// True for a plain file that is empty or whose first two bytes are no zlib
// header; false when it cannot be read (that is told otherwise).
bool IsPlainFileNotZlib(const char* path);

// Where one record's bytes come from: the inflated file, or the inflated
// bytes on their way into it.
class RecordBytes {
public:
    virtual ~RecordBytes() = default;
    // The record's length word; false when the data ends inside it.
    virtual bool ReadLength(uint32_t* length) = 0;
    // The next `count` bytes into `to`; ReadFailed when the data ends first.
    virtual CopyEnd CopyTo(FileHandle to, uint64_t count) = 0;
};

// The next record of `source` into a new file at `path`, which is left in
// place on every path (MemberFileUnmade, LengthCut, RecordCut,
// MemberFileWrite).
ContainerStatus ExtractRecordFrom(RecordBytes& source, const char* path);

// ExtractNext on any container handle positioned at a record.
ContainerStatus ExtractRecord(FileHandle container, const char* path);
