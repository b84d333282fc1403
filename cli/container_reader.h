// A plain look into a TYX container without decoding any member: the file is
// inflated into a temporary file, whose header and record table are read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "container/format.h"
#include "container/member_names.h"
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

// Owns the inflated temporary file; removes it on destruction.
class InflatedContainer {
public:
    InflatedContainer() = default;
    ~InflatedContainer();
    InflatedContainer(const InflatedContainer&) = delete;
    InflatedContainer& operator=(const InflatedContainer&) = delete;

    // Inflates `path`, reads the header and walks every record to the end of
    // the data. False with a plain-words reason in `error`.
    bool Open(const std::string& path, std::string* error);

    const TyxHeader& header() const { return m_header; }
    const std::vector<MemberRecord>& records() const { return m_records; }
    // The open inflated file, for ExtractMemberFile.
    FileHandle file() const { return m_file; }

private:
    bool ReadHeader(std::string* error);
    bool ReadRecords(std::string* error);

    std::string m_tempPath;
    FileHandle m_file = kNoFile;
    uint64_t m_dataSize = 0;
    TyxHeader m_header;
    std::vector<MemberRecord> m_records;
};
