/*
 * Reads a whole file into memory, turning away folders, files that do not open and files over the
 * limit with a reason and a kind. The size is asked once and fixes the buffer, which is then
 * filled in pieces; OpenFile closes the handle on each return.
 */
#include "import/source_bytes.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/system_error.h"

namespace {

struct OpenFile {
    FileHandle handle;
    ~OpenFile() {
        if (handle != kNoFile)
            FileClose(handle);
    }
};

bool Fail(const std::string& path, const std::string& reason, ArtError* error,
          ArtErrorKind kind = ArtErrorKind::Refused) {
    *error = {path, reason, kind};
    return false;
}

} // namespace

bool ReadSourceBytes(const std::string& path, std::vector<uint8_t>* bytes, ArtError* error) {
    if (IsFolder(path.c_str()))
        return Fail(path, "is a folder, not a picture", error, ArtErrorKind::IsAFolder);
    OpenFile file{FileOpenRead(path.c_str(), FileSharing::Read)};
    if (file.handle == kNoFile)
        return Fail(path, "cannot open: " + SystemErrorText(LastSystemError()), error,
                    ArtErrorKind::NotOpened);
    uint64_t size = 0;
    if (!FileSize(file.handle, &size))
        return Fail(path, "cannot read its size: " + SystemErrorText(LastSystemError()), error);
    if (size > kMaxSourceBytes)
        return Fail(path, "larger than 2 GiB", error);
    bytes->resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes->size()) {
        uint32_t got = 0;
        // At most 1 MiB a call, which fits the 32-bit count; a short read is fine, as the loop
        // goes on from `done`.
        const uint32_t want =
            static_cast<uint32_t>(std::min<size_t>(bytes->size() - done, 1u << 20));
        if (!FileRead(file.handle, bytes->data() + done, want, &got))
            return Fail(path, "cannot read: " + SystemErrorText(LastSystemError()), error);
        // Zero bytes here means the file ended before the size it gave; without this test the loop
        // would not end.
        if (got == 0)
            return Fail(path, "ended while being read", error);
        done += got;
    }
    return true;
}
