// Benchmark data made in code: JPEG strips with structure and noise, 4-bit
// masks shaped like a sprite or of random codes, and a folder to put them in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A strip of `frames` figures side by side over a gradient, with noise,
// encoded at the quality given.
Bytes StripJpeg(int width, int height, int frames, unsigned seed, int quality = 85);

// Mask codes, top row first, one per pixel: each frame a figure (opaque body,
// tinted bands, blended rim, a shadow below it) on transparent ground; or
// uniformly random codes.
std::vector<uint8_t> SpriteMaskCodes(int width, int height, int frames);
std::vector<uint8_t> RandomMaskCodes(int width, int height, unsigned seed);

// An uncompressed bottom-up 4-bit BMP of those codes.
Bytes MaskBmp(int width, int height, const std::vector<uint8_t>& codes);

// Packed 4-bit rows, bottom-up, as a mask block holds them.
Bytes PackMaskRows(int width, int height, const std::vector<uint8_t>& codes);

// RGB565 rows, bottom-up, of a structured picture with noise.
Bytes Rgb565Strip(int width, int height, int stride, unsigned seed);

// A private folder, removed with its contents at destruction; TMPDIR points
// at its tmp/ sub-folder meanwhile, so temporary files of the code measured
// land there.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string path(const std::string& name) const { return m_root + "/" + name; }

private:
    std::string m_root;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
