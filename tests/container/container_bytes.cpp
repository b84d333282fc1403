/*
 * Writes and reads the container layout byte by byte, so tests can make and inspect containers
 * without the packer. A 47-byte header comes first, then one length-prefixed record per member up
 * to the end. BuildContainer checks nothing, which lets a test write odd headers; ParseContainer
 * throws when the header is cut short or a record claims more than remains.
 */
#include "container_bytes.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

using fixtures::Bytes;
using fixtures::GetU32;
using fixtures::PutU32;

Bytes BuildContainer(const HeaderFields& h, const std::vector<Bytes>& members) {
    Bytes b(h.magic.begin(), h.magic.end());
    PutU32(b, 0);
    PutU32(b, h.flags);
    for (int32_t v : {h.cycles, h.views, h.xOffset, h.yOffset, h.tileWidth, h.tileHeight,
                      h.tileMidX, h.tileMidY})
        PutU32(b, static_cast<uint32_t>(v));
    b.insert(b.end(), h.extension.begin(), h.extension.end());
    for (const Bytes& m : members) {
        PutU32(b, static_cast<uint32_t>(m.size()));
        b.insert(b.end(), m.begin(), m.end());
    }
    return b;
}

ParsedContainer ParseContainer(const Bytes& data) {
    if (data.size() < 47)
        throw std::runtime_error("shorter than a header");
    ParsedContainer p;
    p.header.magic.assign(data.begin(), data.begin() + 4);
    p.reserved = GetU32(data, 4);
    p.header.flags = GetU32(data, 8);
    // Must list the fields in the order BuildContainer writes them: magic at 0, reserved at 4,
    // flags at 8, eight integers from 12 to 43, extension from 44 to 46.
    int32_t* fields[] = {&p.header.cycles,   &p.header.views,     &p.header.xOffset,
                         &p.header.yOffset,  &p.header.tileWidth, &p.header.tileHeight,
                         &p.header.tileMidX, &p.header.tileMidY};
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = static_cast<int32_t>(GetU32(data, 12 + 4 * i));
    p.header.extension.assign(data.begin() + 44, data.begin() + 47);
    size_t at = 47;
    // A bare header gives no members, and a length of 0 gives an empty one.
    while (at < data.size()) {
        uint64_t length = GetU32(data, at);
        at += 4;
        if (length > data.size() - at)
            throw std::runtime_error("record runs past the end");
        p.members.emplace_back(data.begin() + static_cast<long>(at),
                               data.begin() + static_cast<long>(at + length));
        at += length;
    }
    return p;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified, so sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
