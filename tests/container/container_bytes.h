// Building and taking apart uncompressed TYX containers in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "container/sprite_geometry.h"
#include "tests/fixtures/fixtures.h"

// Any header, including ones the packer never writes.
struct HeaderFields : SpriteGeometry {
    std::string extension = "JPG";
    std::string magic = "TYX ";
};

// Header then one record (u32 length + bytes) per member.
fixtures::Bytes BuildContainer(const HeaderFields& header,
                               const std::vector<fixtures::Bytes>& members);

struct ParsedContainer {
    HeaderFields header;
    uint32_t reserved = 0;
    std::vector<fixtures::Bytes> members;
};

// Reads every record to the end of the data; throws on a malformed container.
ParsedContainer ParseContainer(const fixtures::Bytes& data);

// The names of the entries of a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
