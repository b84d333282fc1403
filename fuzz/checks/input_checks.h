// One function per fuzz target: runs the code under test on one input and
// gives the broken invariants as text (empty when all hold). Memory errors are
// left to the sanitizers. The fuzzers abort on a non-empty answer; the
// regression replay expects it empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes as a BMP file, read with ReadBmp.
std::string CheckReadBmpInput(const uint8_t* data, size_t size);

// The bytes as a memory source for LoadJpeg565.
std::string CheckLoadJpegInput(const uint8_t* data, size_t size);

// First byte: depth (bit 0: 24 instead of 16), raw file (bit 1: the rest is
// written as the container file itself, else it is the uncompressed container
// and gets compressed first), largest view count (bits 4 to 7, minus 2).
std::string CheckUnpackTyxInput(const uint8_t* data, size_t size);

// The browser page's session over a container made as for unpack_tyx (bit 1
// of the first byte: raw file); bits 4 and 5 choose the picture mode, bits 6
// and 7 the zoom less one. Every view and edge cycle is drawn and read out.
std::string CheckPageSessionInput(const uint8_t* data, size_t size);

// The bytes as the input file of ZlibEngine::DecompressFile, and of the
// loader's whole inflation, which must agree with it.
std::string CheckDecompressInput(const uint8_t* data, size_t size);

// A compose scene (see compose_scene.h) drawn with ComposeView.
std::string CheckComposeInput(const uint8_t* data, size_t size);

// The bytes as each kind of art file, read in memory.
std::string CheckReadPngInput(const uint8_t* data, size_t size);
std::string CheckReadGifInput(const uint8_t* data, size_t size);
std::string CheckReadWebpInput(const uint8_t* data, size_t size);
std::string CheckReadOraInput(const uint8_t* data, size_t size);
std::string CheckReadAsepriteInput(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;
    std::string (*check)(const uint8_t* data, size_t size);
};

// Every target, by the name of its fuzzer and corpus folder.
inline constexpr FuzzTarget kFuzzTargets[] = {
    {"read_bmp", CheckReadBmpInput},         {"load_jpeg565", CheckLoadJpegInput},
    {"unpack_tyx", CheckUnpackTyxInput},     {"zlib_decompress", CheckDecompressInput},
    {"compose", CheckComposeInput},          {"read_png", CheckReadPngInput},
    {"read_gif", CheckReadGifInput},         {"read_webp", CheckReadWebpInput},
    {"read_ora", CheckReadOraInput},         {"read_aseprite", CheckReadAsepriteInput},
    {"page_session", CheckPageSessionInput},
};
