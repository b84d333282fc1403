// The one reader of container records: the TYX file is inflated into a
// temporary file, whose header and member records are read from there. Used
// by the loader and by tyxtool's info and extract.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The header's counts as every reader computes with them, decided once where
// the header is read so that no caller does arithmetic on a crafted value:
// views within 0 to 8 (a count above 8 loads eight, one below 1 none),
// cycles 0 or more (below 1 nothing is drawn).
struct HeaderCounts {
    int32_t views = 0;
    int32_t cycles = 0;
};
HeaderCounts ValidatedCounts(const TyxHeader& header);

// The most records the header's views can hold: an image and a mask for each
// view the packer stores, which is one for a count of 1 or less and all eight
// for a count from 2 up (a reader then uses the first `views` of them).
size_t RecordCapacity(const TyxHeader& header);

// What walking the record table does with records past RecordCapacity.
enum class ExtraRecords {
    Refuse, // TooManyRecords: nothing past them is listed or extracted
    List,   // listed (for a report), up to a bound far above any packer's
};

// Where walking the record table stopped, for a message.
struct RecordTableEnd {
    int index = 0;          // of the record that is cut off, or the first one too many
    uint32_t announced = 0; // its length word (RecordCut)
    uint64_t left = 0;      // bytes that follow its length word (RecordCut)
};

// Owns the inflated temporary file; closes and removes it on destruction.
class InflatedContainer {
public:
    InflatedContainer() = default;
    ~InflatedContainer();
    InflatedContainer(const InflatedContainer&) = delete;
    InflatedContainer& operator=(const InflatedContainer&) = delete;

    // Inflates `path` into a new temporary file, opens that (no sharing) and
    // reads the header; the file is then positioned at the first record.
    ContainerStatus Open(const char* path, const EngineOptions& engine);

    const TyxHeader& header() const { return m_header; }
    HeaderCounts counts() const { return ValidatedCounts(m_header); }
    FileHandle file() const { return m_file; }
    uint64_t dataSize() const { return m_dataSize; }

    // Copies the record at the current position into a new file at `path`
    // and leaves the position right after it. The file is left in place on
    // every path; the caller deletes it.
    ContainerStatus ExtractNext(const char* path) const;

    // Walks every record from the first to the end of the data, checking
    // each length against the bytes that follow. Leaves the position anywhere.
    ContainerStatus ReadRecordTable(std::vector<MemberRecord>* records, RecordTableEnd* end,
                                    ExtraRecords extra = ExtraRecords::Refuse) const;

private:
    std::string m_tempPath;
    FileHandle m_file = kNoFile;
    uint64_t m_dataSize = 0;
    TyxHeader m_header;
};

// The status of reading the header: ReadTyxHeader's result as a fault.
ContainerStatus HeaderReadStatus(TyxResult read);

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
