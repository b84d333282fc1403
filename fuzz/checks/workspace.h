// A private folder per process for fuzzing and replaying inputs: TMPDIR points
// at its tmp/ sub-folder (so leftovers of the code under test can be seen) and
// inputs are written to its in/ sub-folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzWorkspace {
public:
    static FuzzWorkspace& Get();

    const std::string& tempFolder() const { return m_temp; }
    // A path under in/ (never under the temporary folder).
    std::string inputPath(const char* name) const { return m_input + "/" + name; }
    // Writes the bytes to inputPath(name) and gives that path; empty on failure.
    std::string writeInput(const char* name, const uint8_t* data, size_t size) const;
    // Names of the entries left in the temporary folder, comma-separated; they
    // are removed so that one leftover is reported once.
    std::string takeTempLeftovers() const;

    FuzzWorkspace(const FuzzWorkspace&) = delete;
    FuzzWorkspace& operator=(const FuzzWorkspace&) = delete;

private:
    FuzzWorkspace();
    ~FuzzWorkspace();

    std::string m_root;
    std::string m_temp;
    std::string m_input;
};

// A container input of the loader's targets: the bytes as the file itself
// when bit 1 of `selector` is set, else compressed first (they are the
// uncompressed container). The path, or empty on failure.
std::string WriteContainerInput(uint8_t selector, const uint8_t* data, size_t size);
