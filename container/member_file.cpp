// AppendMemberFile and AppendMemberRecord: one member record from a file on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "container/member_copy.h"
#include "container/packer.h"
#include "platform/byte_order.h"

namespace {

bool EndsHere(FileHandle file) {
    uint8_t probe;
    uint32_t got = 0;
    return FileRead(file, &probe, 1, &got) && got == 0;
}

} // namespace

TyxResult AppendMemberRecord(RecordOutput& container, const char* path) {
    // Composed names end in ".JPG" and ".BMP"; find walk.jpg for walk.JPG.
    std::string resolved = ResolvePathIgnoringCase(path);
    // Only read: others may read it too (the same mask in parallel packs), a
    // writer is shut out.
    ScopedFile member(FileOpenRead(resolved.c_str(), FileSharing::Read));
    if (!member.valid())
        return LastSystemError();
    uint64_t size = 0;
    if (!FileSize(member.get(), &size) || !FitsMemberRecord(size))
        return E_ACCESSDENIED;
    std::vector<uint8_t> length;
    PutU32Le(length, static_cast<uint32_t>(size));
    if (!WriteRecordBytes(container, length.data(), static_cast<uint32_t>(length.size())))
        return E_ACCESSDENIED;
    // Exactly `size` bytes, and the file must end there: a file that shrank or
    // grew since its size was taken would leave a record whose length does not
    // match its bytes, and every later record would be misread.
    if (CopyMemberBytes(member.get(), container, size) != CopyEnd::Done || !EndsHere(member.get()))
        return E_ACCESSDENIED;
    return S_OK;
}

TyxResult AppendMemberFile(FileHandle container, const char* path) {
    FileRecordOutput output(container);
    return AppendMemberRecord(output, path);
}
