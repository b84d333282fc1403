// The packer's test fixture: member files in a folder of their own, the
// temporary folder watched for leftovers.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "container/format.h"
#include "container/packer.h"
#include "container_bytes.h"
#include "tests/fixtures/fixtures.h"

using fixtures::Bytes;
using fixtures::ReadFileBytes;
using fixtures::WriteFileBytes;

// A member's bytes that say which member it is.
inline Bytes MemberBytes(const std::string& tag, size_t repeat) {
    Bytes b;
    for (size_t i = 0; i < repeat; ++i)
        b.insert(b.end(), tag.begin(), tag.end());
    return b;
}

class PackTyxTest : public ::testing::Test {
protected:
    fixtures::TempDir art;      // made first: outside the watched temporary folder
    fixtures::ScopedTmpDir tmp; // checked empty after every call
    std::string base = art.file("walk");
    std::string output = art.file("walk.tyx");

    // The member files of eight views with masks, in container order.
    std::vector<Bytes> WriteEightViews() {
        std::vector<Bytes> members;
        for (int k = 0; k < 8; ++k) {
            std::string stem = base + "_0" + std::to_string(k);
            members.push_back(MemberBytes("image" + std::to_string(k), 100 + 700 * k));
            WriteFileBytes(stem + ".JPG", members.back());
            members.push_back(MemberBytes("mask" + std::to_string(k), 3 * k)); // view 0: empty
            WriteFileBytes(stem + ".BMP", members.back());
        }
        return members;
    }

    TyxResult Pack(uint32_t flags, int32_t cycles, int32_t views, const char* mask = nullptr) {
        return PackTyx(output.c_str(), base.c_str(), "JPG", flags, cycles, views, 11, -12, 64, 32,
                       -33, 34, mask);
    }

    Bytes Unpacked() const {
        Bytes file = ReadFileBytes(output);
        EXPECT_GE(file.size(), 2u);
        EXPECT_EQ(file[0], 0x78);
        EXPECT_EQ(file[1], 0x9C);
        size_t consumed = 0;
        Bytes data = fixtures::ZlibDecompress(file, &consumed);
        EXPECT_EQ(consumed, file.size()) << "the file is exactly one zlib stream";
        return data;
    }
};
