#include "container/record_reader.h"

#include "container/header_io.h"
#include "container/member_copy.h"

namespace {

ContainerStatus Fault(ContainerFault fault, int systemError = 0) {
    return ContainerStatus{fault, systemError};
}

} // namespace

ContainerStatus HeaderReadStatus(TyxResult read) {
    if (read == S_OK)
        return {};
    return Fault(read == E_FAIL ? ContainerFault::NotTyx : ContainerFault::HeaderCut);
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
