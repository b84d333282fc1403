// Replays every stored input that once broke a fuzz target, and every
// generated seed, through the target's checks.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/checks/input_checks.h"
#include "fuzz/seeds/seeds.h"

namespace fs = std::filesystem;

namespace {

const FuzzTarget* FindTarget(const std::string& name) {
    for (const FuzzTarget& target : kFuzzTargets)
        if (name == target.name)
            return &target;
    return nullptr;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

#ifdef _WIN32
// True when every problem found is a handle taken ("descriptor N left open").
bool OnlyHandlesTaken(const std::string& problems) {
    size_t at = 0;
    while (at < problems.size()) {
        const size_t end = std::min(problems.find("; ", at), problems.size());
        const std::string one = problems.substr(at, end - at);
        if (one.rfind("descriptor ", 0) != 0 || one.find(" left open") == std::string::npos)
            return false;
        at = end + 2;
    }
    return !problems.empty();
}
#endif

// Under Wine, now and then a load under heavy load leaves one more event or
// semaphore handle that the process then keeps: the system's libraries make
// it once, the first time their timing calls for it. A second run of the
// same input, which takes no handle again, tells that from a leak, which it
// would repeat.
std::string Check(const FuzzTarget& target, const std::vector<uint8_t>& bytes) {
    std::string problems = target.check(bytes.data(), bytes.size());
#ifdef _WIN32
    if (OnlyHandlesTaken(problems))
        problems = target.check(bytes.data(), bytes.size());
#endif
    return problems;
}

std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

TEST(RegressionInputs, EveryStoredInputKeepsItsTargetsInvariants) {
    fs::path root = TYX_REGRESSION_INPUTS;
    ASSERT_TRUE(fs::is_directory(root));
    for (const fs::path& folder : SortedEntries(root)) {
        if (!fs::is_directory(folder))
            continue; // notes beside the folders
        const FuzzTarget* target = FindTarget(folder.filename().string());
        ASSERT_NE(target, nullptr) << "no fuzz target named " << folder.filename();
        for (const fs::path& input : SortedEntries(folder))
            EXPECT_EQ(Check(*target, ReadBytes(input)), "") << input;
    }
}

TEST(RegressionInputs, EveryGeneratedSeedKeepsItsTargetsInvariants) {
    const std::pair<const char*, std::vector<Seed> (*)()> sets[] = {
        {"read_bmp", BmpSeeds},         {"load_jpeg565", JpegSeeds},
        {"unpack_tyx", ContainerSeeds}, {"zlib_decompress", DeflateSeeds},
        {"compose", ComposeSeeds},      {"read_png", PngSeeds},
        {"read_gif", GifSeeds},         {"read_webp", WebpSeeds},
        {"read_ora", OraSeeds},         {"read_aseprite", AsepriteSeeds},
    };
    for (const auto& [name, make] : sets) {
        const FuzzTarget* target = FindTarget(name);
        ASSERT_NE(target, nullptr) << name;
        for (const Seed& seed : make())
            EXPECT_EQ(Check(*target, seed.bytes), "") << name << "/" << seed.name;
    }
}
