#include "cli/container_reader.h"

#include <cstring>

#include "container/format.h"
#include "container/temp_name.h"
#include "container/zlib_engine.h"

namespace {

// More records than this cannot come from the packer (at most sixteen) and
// would only let a crafted file make the listing huge.
constexpr size_t kMaxRecords = 1u << 20;

uint32_t GetLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int32_t GetLE32Signed(const uint8_t* p) {
    return static_cast<int32_t>(GetLE32(p));
}

// Reads until `size` bytes or the end of the file; gives the count read.
uint32_t ReadUpTo(FileHandle file, uint8_t* buffer, uint32_t size) {
    uint32_t total = 0;
    while (total < size) {
        uint32_t got = 0;
        if (!FileRead(file, buffer + total, size - total, &got) || got == 0)
            break;
        total += got;
    }
    return total;
}

} // namespace

int RecordView(uint32_t flags, int index) {
    return (flags & TYXF_MASK) ? index / 2 : index;
}

RecordKind RecordKindAt(uint32_t flags, int index) {
    return (flags & TYXF_MASK) && index % 2 == 1 ? RecordKind::Mask : RecordKind::Image;
}

InflatedContainer::~InflatedContainer() {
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
    uint8_t bytes[kTyxHeaderSize];
    uint32_t got = ReadUpTo(m_file, bytes, kTyxHeaderSize);
    if (got < 4 || std::memcmp(bytes, kTyxMagic, 4) != 0) {
        *error = "not a TYX container: the inflated data does not start with \"TYX \"";
        return false;
    }
    if (got < kTyxHeaderSize) {
        *error = "the container header is cut off after " + std::to_string(got) + " of 47 bytes";
        return false;
    }
    m_header.flags = GetLE32(bytes + 8);
    m_header.cycles = GetLE32Signed(bytes + 12);
    m_header.views = GetLE32Signed(bytes + 16);
    m_header.xOffset = GetLE32Signed(bytes + 20);
    m_header.yOffset = GetLE32Signed(bytes + 24);
    m_header.tileWidth = GetLE32Signed(bytes + 28);
    m_header.tileHeight = GetLE32Signed(bytes + 32);
    m_header.tileMidX = GetLE32Signed(bytes + 36);
    m_header.tileMidY = GetLE32Signed(bytes + 40);
    m_header.extension.assign(reinterpret_cast<const char*>(bytes + 44), 3);
    return true;
}

bool InflatedContainer::ReadRecords(std::string* error) {
    uint64_t offset = kTyxHeaderSize;
    while (offset < m_dataSize) {
        const int index = static_cast<int>(m_records.size());
        const std::string name = "member record " + std::to_string(index);
        if (m_records.size() == kMaxRecords) {
            *error = "the container holds more than " + std::to_string(kMaxRecords) + " records";
            return false;
        }
        uint8_t lengthBytes[4];
        const uint64_t left = m_dataSize - offset;
        if (left < 4 || !FileSeek(m_file, offset) || ReadUpTo(m_file, lengthBytes, 4) < 4) {
            *error = name + " is cut off: its length is incomplete";
            return false;
        }
        const uint32_t size = GetLE32(lengthBytes);
        if (size > left - 4) {
            *error = name + " is cut off: it announces " + std::to_string(size) + " bytes, " +
                     std::to_string(left - 4) + " follow";
            return false;
        }
        m_records.push_back({index, RecordView(m_header.flags, index),
                             RecordKindAt(m_header.flags, index), size, offset});
        offset += 4 + static_cast<uint64_t>(size);
    }
    return true;
}
