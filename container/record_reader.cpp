#include "container/record_reader.h"

#include <algorithm>

#include "container/header_io.h"
#include "container/member_copy.h"
#include "container/temp_name.h"

namespace {

// A report of extra records lists no more than this: the packer writes at
// most sixteen, and a crafted file must not make a listing huge.
constexpr size_t kMaxListedRecords = 1u << 20;

ContainerStatus Fault(ContainerFault fault, int systemError = 0) {
    return ContainerStatus{fault, systemError};
}

} // namespace

ContainerStatus HeaderReadStatus(TyxResult read) {
    if (read == S_OK)
        return {};
    return Fault(read == E_FAIL ? ContainerFault::NotTyx : ContainerFault::HeaderCut);
}

HeaderCounts ValidatedCounts(const TyxHeader& header) {
    HeaderCounts counts;
    counts.views = std::clamp(header.views, 0, kTyxMaxViews);
    counts.cycles = std::max(header.cycles, 0);
    return counts;
}

size_t RecordCapacity(const TyxHeader& header) {
    const size_t storedViews = header.views > 1 ? kTyxMaxViews : 1;
    return storedViews * 2;
}

int RecordView(uint32_t flags, int index) {
    return (flags & TYXF_MASK) ? index / 2 : index;
}

MemberKind RecordKindAt(uint32_t flags, int index) {
    return (flags & TYXF_MASK) && index % 2 == 1 ? MemberKind::Mask : MemberKind::Image;
}

ContainerStatus ExtractRecordFrom(RecordBytes& source, const char* path) {
    ScopedFile out(FileCreateWrite(path, FileSharing::Exclusive));
    if (!out.valid())
        return Fault(ContainerFault::MemberFileUnmade, LastSystemError());
    uint32_t length = 0;
    if (!source.ReadLength(&length))
        return Fault(ContainerFault::LengthCut);
    // The length comes from the file: nothing is allocated from it, the copy
    // just stops where the container ends.
    switch (source.CopyTo(out.get(), length)) {
    case CopyEnd::Done:
        return {};
    case CopyEnd::ReadFailed:
        return Fault(ContainerFault::RecordCut);
    case CopyEnd::WriteFailed:
        break;
    }
    return Fault(ContainerFault::MemberFileWrite);
}

namespace {

class FileRecordBytes : public RecordBytes {
public:
    explicit FileRecordBytes(FileHandle file) : m_file(file) {}
    bool ReadLength(uint32_t* length) override { return ReadU32Le(m_file, length); }
    CopyEnd CopyTo(FileHandle to, uint64_t count) override {
        return CopyMemberBytes(m_file, to, count);
    }

private:
    FileHandle m_file;
};

} // namespace

ContainerStatus ExtractRecord(FileHandle container, const char* path) {
    FileRecordBytes source(container);
    return ExtractRecordFrom(source, path);
}

InflatedContainer::~InflatedContainer() {
    FileClose(m_file);
    if (!m_tempPath.empty())
        FileDelete(m_tempPath.c_str());
}

ContainerStatus InflatedContainer::Open(const char* path, const EngineOptions& options) {
    if (!path)
        return Fault(ContainerFault::NullPath);
    char temp[kPathLimit];
    if (!MakeTempName(temp, nullptr))
        return Fault(ContainerFault::NoTempName);
    m_tempPath = temp;
    ZlibEngine engine(options);
    if (!engine.DecompressFile(path, temp))
        return Fault(ContainerFault::NotInflated);
    m_file = FileOpenRead(temp, FileSharing::Exclusive);
    if (m_file == kNoFile || !FileSize(m_file, &m_dataSize))
        return Fault(ContainerFault::InflatedUnreadable, LastSystemError());
    return HeaderReadStatus(ReadTyxHeader(m_file, &m_header));
}

ContainerStatus InflatedContainer::ExtractNext(const char* path) const {
    return ExtractRecord(m_file, path);
}

ContainerStatus InflatedContainer::ReadRecordTable(std::vector<MemberRecord>* records,
                                                   RecordTableEnd* end, ExtraRecords extra) const {
    records->clear();
    const size_t limit =
        extra == ExtraRecords::Refuse ? RecordCapacity(m_header) : kMaxListedRecords;
    uint64_t offset = kTyxHeaderSize;
    while (offset < m_dataSize) {
        const int index = static_cast<int>(records->size());
        *end = RecordTableEnd{index, 0, 0};
        if (records->size() == limit)
            return Fault(ContainerFault::TooManyRecords);
        const uint64_t left = m_dataSize - offset;
        uint32_t size = 0;
        if (left < 4 || !FileSeek(m_file, offset) || !ReadU32Le(m_file, &size))
            return Fault(ContainerFault::LengthCut);
        if (size > left - 4) {
            *end = RecordTableEnd{index, size, left - 4};
            return Fault(ContainerFault::RecordCut);
        }
        records->push_back({index, RecordView(m_header.flags, index),
                            RecordKindAt(m_header.flags, index), size, offset});
        offset += 4 + static_cast<uint64_t>(size);
    }
    return {};
}
