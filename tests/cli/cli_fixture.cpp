/*
 * Builds the input files of the command-line tests, runs the tool on them and reads bitmaps back.
 * The sprite builders return names and bytes in memory, and WriteAll puts them into the work
 * folder where Run then starts the tool. Containers are built in steps, header, length-prefixed
 * records, compression, so a test can stop between steps and put in a fault. The bitmap readers
 * and Run check with EXPECT: a wrong value marks the test as failed but lets it go on, while a
 * read past the end of a file throws.
 */
#include "cli_fixture.h"

#include <stdexcept>
#include <zlib.h>

namespace cli_test {

namespace {

// The cast keeps the two's complement bits, so -5 is written as 0xFFFFFFFB.
void PutI32(Bytes& out, int32_t v) {
    fixtures::PutU32(out, static_cast<uint32_t>(v));
}

// Low byte first: 10 00 in hex reads as 16. at() throws when the file ends before the second byte.
uint16_t GetU16(const Bytes& in, size_t offset) {
    return static_cast<uint16_t>(in.at(offset) | in.at(offset + 1) << 8);
}

} // namespace

std::vector<SpriteFile> OneViewSprite(const std::string& name, int width, int height,
                                      const std::vector<uint8_t>& codes) {
    std::vector<SpriteFile> files;
    files.push_back({name + ".jpg", fixtures::EncodeJpeg(fixtures::PatternImage(width, height))});
    if (!codes.empty())
        files.push_back({name + ".bmp", fixtures::MakeBmp4(width, height, codes)});
    return files;
}

std::vector<SpriteFile> EightViewSprite(const std::string& name, int width, int height) {
    std::vector<SpriteFile> files;
    for (int k = 0; k < 8; ++k) {
        const std::string stem = name + "_0" + std::to_string(k);
        std::vector<uint8_t> codes(static_cast<size_t>(width) * height);
        // View k starts at code k and runs through all 16 in pixel order, so masks differ between
        // views. View 3 starts 3, 4, 5 and returns to 0 after 15.
        for (size_t i = 0; i < codes.size(); ++i)
            codes[i] = static_cast<uint8_t>((i + k) % 16);
        files.push_back(
            {stem + ".JPG", fixtures::EncodeJpeg(fixtures::PatternImage(width, height, k + 1))});
        // Image before mask puts view k at indexes 2k and 2k + 1. Tests count on this, for example
        // when they drop index 11 as the mask of view 5.
        files.push_back({stem + ".BMP", fixtures::MakeBmp4(width, height, codes)});
    }
    return files;
}

// Five fields of 4 bytes, six zero fields and the 3-byte extension give 20 + 24 + 3 = 47 bytes.
// The records are not written here, even when the argument has some.
Bytes RawHeader(const RawContainer& c) {
    Bytes data = {'T', 'Y', 'X', ' '};
    fixtures::PutU32(data, 0);
    fixtures::PutU32(data, c.flags);
    PutI32(data, c.cycles);
    PutI32(data, c.views);
    for (int i = 0; i < 6; ++i)
        PutI32(data, 0);
    data.insert(data.end(), {'J', 'P', 'G'});
    return data;
}

Bytes Deflate(const Bytes& data) {
    // size goes in as the room available, which compressBound makes large enough for the worst
    // case, and comes back as the bytes used; hence the resize at the end.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

Bytes PackRaw(const RawContainer& c) {
    Bytes data = RawHeader(c);
    for (const Bytes& record : c.records) {
        // The length comes before the bytes, so an empty record is still present as a length of 0.
        fixtures::PutU32(data, static_cast<uint32_t>(record.size()));
        data.insert(data.end(), record.begin(), record.end());
    }
    return Deflate(data);
}

Picture565 ReadBmp565(const std::string& path) {
    const Bytes b = fixtures::ReadFileBytes(path);
    Picture565 p;
    EXPECT_EQ(b.at(0), 'B');
    EXPECT_EQ(b.at(1), 'M');
    EXPECT_EQ(fixtures::GetU32(b, 2), b.size());
    // The pixels start after 14 bytes of file header, 40 of info header and three 4-byte colour
    // masks: 66.
    EXPECT_EQ(fixtures::GetU32(b, 10), 66u);
    EXPECT_EQ(fixtures::GetU32(b, 14), 40u);
    p.width = static_cast<int>(fixtures::GetU32(b, 18));
    p.height = static_cast<int>(fixtures::GetU32(b, 22));
    EXPECT_EQ(GetU16(b, 26), 1);
    EXPECT_EQ(GetU16(b, 28), 16);
    EXPECT_EQ(fixtures::GetU32(b, 30), 3u); // BI_BITFIELDS
    // Rows are padded to 4 bytes: a width of 3 needs 6 bytes and takes 8.
    const size_t stride = ((16u * p.width + 31) / 32) * 4;
    EXPECT_EQ(fixtures::GetU32(b, 34), stride * p.height);
    EXPECT_EQ(fixtures::GetU32(b, 54), 0xF800u);
    EXPECT_EQ(fixtures::GetU32(b, 58), 0x07E0u);
    EXPECT_EQ(fixtures::GetU32(b, 62), 0x001Fu);
    EXPECT_EQ(b.size(), 66 + stride * p.height);
    for (int y = 0; y < p.height; ++y) {
        const size_t row = 66 + static_cast<size_t>(p.height - 1 - y) * stride; // bottom-up
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back(GetU16(b, row + 2 * static_cast<size_t>(x)));
    }
    return p;
}

std::vector<uint8_t> ReadMaskCodes(const std::string& path, int* width, int* height) {
    const Bytes b = fixtures::ReadFileBytes(path);
    // The pixel offset is read from the header because a colour table lies in between.
    const uint32_t offset = fixtures::GetU32(b, 10);
    *width = static_cast<int>(fixtures::GetU32(b, 18));
    *height = static_cast<int>(fixtures::GetU32(b, 22));
    EXPECT_EQ(GetU16(b, 28), 4);
    const size_t stride = ((4u * *width + 31) / 32) * 4;
    std::vector<uint8_t> codes;
    for (int y = 0; y < *height; ++y) {
        const size_t row = offset + static_cast<size_t>(*height - 1 - y) * stride;
        for (int x = 0; x < *width; ++x) {
            const uint8_t byte = b.at(row + x / 2);
            // Two pixels share a byte, the left one in the high half: 0x5A gives 5, then 10.
            codes.push_back(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
        }
    }
    return codes;
}

ToolRun CliTest::Run(const std::vector<std::string>& args) {
    ToolRun run = RunTyxtool(args, m_work.path().string(), m_capture.path().string());
    std::string command;
    for (const std::string& a : args)
        command += " " + a;
    // Checked after each run, whether the tool succeeded or failed. The joined command only serves
    // this message.
    EXPECT_TRUE(m_tmp.entries().empty()) << "left in the temporary folder by:" << command;
    EXPECT_LT(run.status, 128) << "killed by a signal: " << run.err;
    return run;
}

void CliTest::WriteAll(const std::vector<SpriteFile>& files) const {
    for (const SpriteFile& f : files)
        fixtures::WriteFileBytes(Work(f.name), f.bytes);
}

} // namespace cli_test
