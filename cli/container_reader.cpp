/*
 * Inflates a container into a temporary file, then reads the header and record table from that
 * copy. Open drives the work in a fixed order: name the temporary file, inflate into it, open it,
 * read the header, walk the records. The header has to come first, because its flags decide which
 * view and kind each record gets. The first failure ends the run with a reason in the caller's
 * string, and the destructor removes the temporary copy either way.
 */
#include "cli/container_reader.h"

#include <algorithm>
#include <cstring>

#include "container/format.h"
#include "container/header_io.h"
#include "container/temp_name.h"
#include "container/zlib_engine.h"

namespace {

// More records than this cannot come from the packer (at most sixteen) and
// would only let a crafted file make the listing huge.
constexpr size_t kMaxRecords = 1u << 20;

} // namespace

// With masks, indexes 4 and 5 both give view 2; index 5 is odd, so RecordKindAt makes it the mask.
int RecordView(uint32_t flags, int index) {
    return (flags & TYXF_MASK) ? index / 2 : index;
}

MemberKind RecordKindAt(uint32_t flags, int index) {
    return (flags & TYXF_MASK) && index % 2 == 1 ? MemberKind::Mask : MemberKind::Image;
}

InflatedContainer::~InflatedContainer() {
    // Closed before deleting, since Windows does not normally remove a file that is still open.
    // The path stays empty when Open failed before a name was made.
    FileClose(m_file);
    if (!m_tempPath.empty())
        FileDelete(m_tempPath.c_str());
}

bool InflatedContainer::Open(const std::string& path, std::string* error) {
    if (IsFolder(path.c_str())) {
        *error = path + " is a folder, not a TYX container";
        return false;
    }
    {
        // Opened just to get the system's own reason for a file that cannot be read; without it,
        // that case would be reported as bad zlib data. The scope closes it before the engine
        // opens the same path.
        ScopedFile probe(FileOpenRead(path.c_str(), FileSharing::Read));
        if (!probe.valid()) {
            *error = "cannot open " + path + ": " + std::strerror(LastSystemError());
            return false;
        }
    }
    char temp[kPathLimit];
    if (!MakeTempName(temp, nullptr)) {
        *error = "no temporary file could be made in the temporary folder";
        return false;
    }
    // Kept before inflating, so the destructor also removes a partly written file.
    m_tempPath = temp;
    ZlibEngine engine;
    if (!engine.DecompressFile(path.c_str(), temp)) {
        *error = path + " is not a TYX container: it is not a complete zlib stream";
        return false;
    }
    m_file = FileOpenRead(temp, FileSharing::Exclusive);
    if (m_file == kNoFile || !FileSize(m_file, &m_dataSize)) {
        *error =
            std::string("cannot read the inflated container: ") + std::strerror(LastSystemError());
        return false;
    }
    return ReadHeader(error) && ReadRecords(error);
}

bool InflatedContainer::ReadHeader(std::string* error) {
    // Data too short to hold the magic counts as a wrong magic, not as a cut header.
    TyxResult read = m_dataSize < sizeof kTyxMagic ? E_FAIL : ReadTyxHeader(m_file, &m_header);
    if (read == E_FAIL) {
        *error = "not a TYX container: the inflated data does not start with \"TYX \"";
        return false;
    }
    if (read != S_OK) {
        uint64_t got = std::min<uint64_t>(m_dataSize, kTyxHeaderSize);
        *error = "the container header is cut off after " + std::to_string(got) + " of 47 bytes";
        return false;
    }
    return true;
}

bool InflatedContainer::ReadRecords(std::string* error) {
    // A container that ends right after its header passes, with no records.
    uint64_t offset = kTyxHeaderSize;
    while (offset < m_dataSize) {
        const int index = static_cast<int>(m_records.size());
        const std::string name = "member record " + std::to_string(index);
        if (m_records.size() == kMaxRecords) {
            *error = "the container holds more than " + std::to_string(kMaxRecords) + " records";
            return false;
        }
        // The loop condition keeps this above zero, and the check below refuses less than 4, so
        // `left - 4` cannot wrap. With 53 bytes left, a record may announce at most 49.
        const uint64_t left = m_dataSize - offset;
        uint32_t size = 0;
        if (left < 4 || !FileSeek(m_file, offset) || !ReadU32Le(m_file, &size)) {
            *error = name + " is cut off: its length is incomplete";
            return false;
        }
        if (size > left - 4) {
            *error = name + " is cut off: it announces " + std::to_string(size) + " bytes, " +
                     std::to_string(left - 4) + " follow";
            return false;
        }
        m_records.push_back({index, RecordView(m_header.flags, index),
                             RecordKindAt(m_header.flags, index), size, offset});
        // Added in 64 bits, so a size near 4 GiB does not wrap. Even an empty record moves on by
        // 4, so the walk ends.
        offset += 4 + static_cast<uint64_t>(size);
    }
    return true;
}
