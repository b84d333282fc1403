/*
 * Turns low-level outcomes of reading a container into ContainerStatus faults and copies single
 * records out to files. The copying is written once against RecordBytes, so an inflated file and a
 * stream still being inflated share the same steps and fault codes. A record is its length word
 * followed by that many bytes, so the source must stand at a length word when a copy starts.
 */
#include "container/record_reader.h"

#include <algorithm>

#include "container/header_io.h"
#include "container/member_copy.h"

namespace {

ContainerStatus Fault(ContainerFault fault, int systemError = 0) {
    return ContainerStatus{fault, systemError};
}

} // namespace

// The engine's own write error is tested first, because it says nothing about the input; only
// without one is the input opened and its first bytes examined.
ContainerStatus InflationFault(const ZlibEngine& engine, const char* path) {
    if (engine.OutputError() != 0)
        return Fault(ContainerFault::TempWrite, engine.OutputError());
    if (IsPlainFileNotZlib(path))
        return Fault(ContainerFault::NotCompressed);
    return Fault(ContainerFault::NotInflated);
}

bool IsPlainFileNotZlib(const char* path) {
    ScopedFile file(FileOpenRead(path, FileSharing::Unlocked));
    uint64_t size = 0;
    if (!file.valid() || !FileSize(file.get(), &size))
        return false; // missing or unreadable: not decided from its bytes
    uint8_t head[2] = {};
    uint32_t got = 0;
    if (size == 0)
        return true;
    // A one-byte file counts as not zlib, while a failed read of a longer one gives false.
    if (size < 2 || !FileRead(file.get(), head, sizeof head, &got) || got != sizeof head)
        return size < 2;
    // RFC 1950: compression method 8 and a check value that makes the first
    // two bytes a multiple of 31.
    const bool deflate = (head[0] & 0x0F) == 8 && (head[0] * 256 + head[1]) % 31 == 0;
    // For 78 9C the low nibble is 8 and 30876 is 31 * 996, so the result is false.
    return !deflate;
}

ContainerStatus HeaderReadStatus(TyxResult read, uint64_t available) {
    if (read == S_OK)
        return {};
    if (read == E_FAIL)
        return Fault(ContainerFault::NotTyx);
    ContainerStatus cut = Fault(ContainerFault::HeaderCut);
    cut.headerBytes = std::min<uint64_t>(available, kTyxHeaderSize);
    return cut;
}

int RecordView(uint32_t flags, int index) {
    return (flags & TYXF_MASK) ? index / 2 : index;
}

// With masks, record 5 is the mask of view 2; without them it is the image of view 5.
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
    // The error is fetched before `out` is destroyed, so closing the file cannot replace it.
    return Fault(ContainerFault::MemberFileWrite, LastSystemError());
}

namespace {

// Borrows the handle without closing it; both reads advance its one file position.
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
