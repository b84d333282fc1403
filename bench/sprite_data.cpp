/*
 * Makes repeatable benchmark input: all the pictures and codes come from arithmetic, with a seeded
 * generator where noise is wanted, so equal arguments give equal data. StripJpeg and
 * SpriteMaskCodes share one figure geometry, so a mask made with the strip's width, height and
 * frame count lines up with it. Mask codes stay one per byte, top row first, until PackMaskRows
 * flips and packs them. BenchFolder and the two file helpers put such data on disk and throw when
 * that fails.
 */
#include "bench/sprite_data.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "export/bmp_writer.h"
#include "image/jpeg_encoder.h"
#include "platform/temp_folder.h"
#include "platform/unique_file.h"

namespace {

// A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits. The low
// eight bits are dropped because they repeat soonest: the lowest one merely alternates.
struct Noise {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

uint8_t Clamp(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Distance from the centre of a figure in a frame, 1 on its outline.
double FigureDistance(int x, int y, int frameWidth, int height) {
    // At height 100 the ellipse is centred on row 45 and reaches from row 5 to row 85.
    double cx = frameWidth / 2.0, cy = height * 0.45;
    double dx = (x - cx) / (frameWidth * 0.3), dy = (y - cy) / (height * 0.4);
    return std::sqrt(dx * dx + dy * dy);
}

bool InShadow(int x, int y, int frameWidth, int height) {
    // At height 100 this flat ellipse spans rows 84 to 96 and so touches the figure's foot, which
    // is why SpriteMaskCodes tests the figure first.
    double dx = (x - frameWidth / 2.0) / (frameWidth * 0.35);
    double dy = (y - height * 0.9) / (height * 0.06);
    return dx * dx + dy * dy < 1.0;
}

} // namespace

Bytes StripJpeg(int width, int height, int frames, unsigned seed, int quality) {
    Bytes rgb(static_cast<size_t>(width) * height * 3);
    Noise noise{seed};
    // frames must be from 1 to width, or a division by zero follows here or at x % frameWidth.
    // Columns left over start another figure: width 100 with 3 frames gives 33 each, and column 99
    // has fx 0.
    int frameWidth = width / frames;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int fx = x % frameWidth;
            double d = FigureDistance(fx, y, frameWidth, height);
            // Inside, the shade falls from 200 at the centre to about 80 at the outline; outside,
            // a diagonal ramp runs from 40 to 103 and repeats.
            int shade = d < 1.0 ? static_cast<int>(200 - 120 * d) : 40 + (x + y) % 64;
            // One draw from -8 to 8 serves all three channels, so the noise changes brightness
            // rather than hue.
            int n = static_cast<int>(noise.next() % 17) - 8;
            int band = (y / 16 + fx / 24) % 3;
            uint8_t* pixel = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            pixel[0] = Clamp(shade + n + (band == 0 ? 40 : 0));
            pixel[1] = Clamp(shade + n);
            pixel[2] = Clamp(shade / 2 + n + (band == 1 ? 50 : 0));
        }
    return EncodeRgbJpeg(width, height, rgb, quality);
}

std::vector<uint8_t> SpriteMaskCodes(int width, int height, int frames) {
    std::vector<uint8_t> codes(static_cast<size_t>(width) * height, 0);
    int frameWidth = width / frames;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int fx = x % frameWidth;
            double d = FigureDistance(fx, y, frameWidth, height);
            uint8_t code = 0;
            // Within the body, one 20-row band in four is tinted: rows 20 to 39, then 100 to 119.
            // There the code steps from 7 to 14, changing every 16 columns of the frame.
            if (d < 0.92)
                code = (y / 20) % 4 == 1 ? static_cast<uint8_t>(7 + (fx / 16) % 8) : 15;
            else if (d < 1.0)
                code = 2;
            else if (InShadow(fx, y, frameWidth, height))
                code = 4;
            codes[static_cast<size_t>(y) * width + x] = code;
        }
    return codes;
}

std::vector<uint8_t> RandomMaskCodes(int width, int height, unsigned seed) {
    std::vector<uint8_t> codes(static_cast<size_t>(width) * height);
    Noise noise{seed};
    for (uint8_t& code : codes)
        code = static_cast<uint8_t>(noise.next() & 0x0F);
    return codes;
}

Bytes MaskBmp(int width, int height, const std::vector<uint8_t>& codes) {
    return EncodeMaskBmp(width, height, codes);
}

Bytes PackMaskRows(int width, int height, const std::vector<uint8_t>& codes) {
    // Rows are padded to whole 32-bit words: 9 pixels need 36 bits, which become 8 bytes.
    size_t stride = ((static_cast<size_t>(width) * 4 + 31) / 32) * 4;
    Bytes rows(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &rows[stride * (height - 1 - y)]; // bottom-up
        for (int x = 0; x < width; ++x) {
            // The mask keeps a code above 15 from spilling into the neighbouring pixel's half of
            // the byte.
            uint8_t code = codes[static_cast<size_t>(y) * width + x] & 0x0F;
            // The left pixel takes the high half, so codes 1 and 2 make 0x12. Or-ing works because
            // the rows start as zeros.
            row[x / 2] |= x % 2 == 0 ? static_cast<uint8_t>(code << 4) : code;
        }
    }
    return rows;
}

Bytes Rgb565Strip(int width, int height, int stride, unsigned seed) {
    Bytes rows(static_cast<size_t>(stride) * height, 0);
    Noise noise{seed};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The inner test avoids dividing by zero when the picture is one pixel wide. Noise can
            // lift the sum past 31, and the mask then wraps it: 32 becomes 0.
            uint32_t r = (x * 31 / (width - 1 ? width - 1 : 1) + noise.next() % 3) & 0x1F;
            uint32_t g = (y * 63 / (height - 1 ? height - 1 : 1)) & 0x3F;
            uint32_t b = ((x / 8 + y / 8) % 2 ? 24 : 6) + noise.next() % 4;
            uint16_t pixel = static_cast<uint16_t>(r << 11 | g << 5 | (b & 0x1F));
            // stride is in bytes and must be at least 2 * width, or the last row would run past
            // the buffer.
            size_t at = static_cast<size_t>(stride) * y + 2 * static_cast<size_t>(x);
            rows[at] = static_cast<uint8_t>(pixel);
            rows[at + 1] = static_cast<uint8_t>(pixel >> 8);
        }
    return rows;
}

BenchFolder::BenchFolder() {
    // TempFolder() is asked before TMPDIR changes below, so the root is not placed under its own
    // tmp.
    if (!CreateUniqueFolder(TempFolder(), "tyx-bench.", &m_root))
        throw std::runtime_error("cannot make the benchmark folder");
    std::filesystem::create_directory(path("tmp"));
    // The environment belongs to the whole process, so construct this before other threads start
    // reading it.
    setenv("TMPDIR", path("tmp").c_str(), 1);
}

BenchFolder::~BenchFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This covers a failed open too, since writing to a failed stream leaves it failed.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}
