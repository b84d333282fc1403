// Shared set-up of the tyxtool tests: a work folder the tool runs in, a fresh
// temporary folder that must be empty after every run, and sprite files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_error.h"
#include "tests/fixtures/fixtures.h"
#include "tests/fixtures/system_codes.h"
#include "tool_runner.h"

namespace cli_test {

using fixtures::Bytes;

// The system's reasons as tyxtool shows them: a missing file (2 on both
// systems) and a file created in a missing folder.
inline std::string NoSuchFile() {
    return SystemErrorText(2);
}
inline std::string NoSuchFolder() {
    return SystemErrorText(fixtures::kSystem.missingFolder);
}

// A member file's bytes as written for the test.
struct SpriteFile {
    std::string name;
    Bytes bytes;
};

// One view: NAME.jpg (a width x height strip) and, when `codes` is not
// empty, NAME.bmp holding them (one per pixel, top row first).
std::vector<SpriteFile> OneViewSprite(const std::string& name, int width, int height,
                                      const std::vector<uint8_t>& codes);

// Eight views NAME_00.JPG .. NAME_07.BMP, each view its own picture and mask.
std::vector<SpriteFile> EightViewSprite(const std::string& name, int width, int height);

// A container made by hand: header fields, then the records, deflated.
struct RawContainer {
    uint32_t flags = 0;
    int32_t cycles = 1;
    int32_t views = 1;
    std::vector<Bytes> records;
};
Bytes PackRaw(const RawContainer& container);
Bytes Deflate(const Bytes& data);
Bytes RawHeader(const RawContainer& container); // the 47 bytes

// A 16-bit picture read back from a BMP tyxtool wrote, pixels top row first.
struct Picture565 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    uint16_t at(int x, int yFromTop) const {
        return pixels[static_cast<size_t>(yFromTop) * width + x];
    }
};
// Checks the header fields of a BI_BITFIELDS bottom-up file as it reads it.
Picture565 ReadBmp565(const std::string& path);

// The 4-bit codes of a mask BMP, top row first.
std::vector<uint8_t> ReadMaskCodes(const std::string& path, int* width, int* height);

class CliTest : public ::testing::Test {
protected:
    // Runs tyxtool in the work folder and checks that the temporary folder is
    // as it was.
    ToolRun Run(const std::vector<std::string>& args);

    std::string Work(const std::string& name) const { return m_work.file(name); }
    void WriteAll(const std::vector<SpriteFile>& files) const;
    std::vector<std::string> WorkEntries() const { return m_work.entries(); }

private:
    fixtures::TempDir m_work;
    fixtures::TempDir m_capture;
    fixtures::ScopedTmpDir m_tmp; // made after the others, so they lie outside it
};

} // namespace cli_test
