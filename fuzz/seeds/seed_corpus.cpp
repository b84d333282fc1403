// tyx_fuzz_seeds FOLDER: writes FOLDER/<target>/<seed> for every fuzz target.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/seeds/seeds.h"

namespace fs = std::filesystem;

namespace {

struct SeedSet {
    const char* target;
    std::vector<Seed> (*make)();
};

// The target name becomes the folder name. Two targets share ContainerSeeds, so the same files are
// written to both folders.
constexpr SeedSet kSeedSets[] = {
    {"read_bmp", BmpSeeds},           {"load_jpeg565", JpegSeeds},
    {"unpack_tyx", ContainerSeeds},   {"zlib_decompress", DeflateSeeds},
    {"compose", ComposeSeeds},        {"read_png", PngSeeds},
    {"read_gif", GifSeeds},           {"read_webp", WebpSeeds},
    {"read_ora", OraSeeds},           {"read_aseprite", AsepriteSeeds},
    {"page_session", ContainerSeeds},
};

bool WriteSeed(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too, as writing to it leaves the stream
    // failed.
    return static_cast<bool>(out);
}

} // namespace

// Returns 2 for wrong arguments and 1 at the first seed that cannot be written, leaving the
// earlier files in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tyx_fuzz_seeds FOLDER\n");
        return 2;
    }
    for (const SeedSet& set : kSeedSets) {
        fs::path folder = fs::path(argv[1]) / set.target;
        std::error_code error;
        // With an error code this does not throw; a folder that could not be made shows up when a
        // seed is written into it.
        fs::create_directories(folder, error);
        for (const Seed& seed : set.make())
            if (!WriteSeed(folder / seed.name, seed.bytes)) {
                std::fprintf(stderr, "tyx_fuzz_seeds: cannot write %s\n",
                             (folder / seed.name).c_str());
                return 1;
            }
    }
    return 0;
}
