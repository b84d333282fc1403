// Seed inputs for the fuzz targets, made in code: small valid files of each
// kind and a few that break one rule each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Seed {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Seed> BmpSeeds();
std::vector<Seed> JpegSeeds();
std::vector<Seed> ContainerSeeds(); // inputs of the unpack_tyx target (selector byte first)
std::vector<Seed> DeflateSeeds();
std::vector<Seed> ComposeSeeds();
std::vector<Seed> PngSeeds();
std::vector<Seed> GifSeeds();
std::vector<Seed> WebpSeeds();
std::vector<Seed> OraSeeds();
std::vector<Seed> AsepriteSeeds();

// A small picture with structure and a little noise, top row first, RGB.
struct SeedPicture {
    int width;
    int height;
    std::vector<uint8_t> rgb;
};
SeedPicture MakeSeedPicture(int width, int height, unsigned seed);
std::vector<uint8_t> SeedJpeg(int width, int height, unsigned seed, bool grey = false);

// zlib stream of the bytes at the level given.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes, int level = 6);
