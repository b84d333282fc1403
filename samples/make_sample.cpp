// Draws the bundled sample sprite, a small walking figure in eight views of
// four cycles, writes its member files (JPEG strips and 4-bit masks) and packs
// them into sample.tyx. Usage: tyx_make_sample OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "container/format.h"
#include "container/member_names.h"
#include "container/packer.h"
#include "export/bmp_writer.h"
#include "image/jpeg_encoder.h"

namespace {

constexpr int kFrameWidth = 48;
constexpr int kFrameHeight = 64;
constexpr int kCycles = 4;
constexpr int kViews = 8;
constexpr double kPi = 3.14159265358979323846;

// Mask codes the figure uses.
enum Code : uint8_t {
    Transparent = 0,
    Blend = 2,
    Shadow = 4,
    Hair = 7,
    Shirt = 8,
    Sleeves = 9,
    Belt = 10,
    Trousers = 11,
    Boots = 12,
    Gloves = 13,
    Badge = 14,
    Copy = 15,
};

struct Rgb {
    uint8_t r, g, b;
};

// One view's strip: colours for the JPEG and codes for the mask, top row first.
struct Strip {
    int width = kFrameWidth * kCycles;
    int height = kFrameHeight;
    // Mid grey under the transparent parts keeps JPEG ringing from darkening
    // the edges of tinted parts.
    std::vector<Rgb> rgb =
        std::vector<Rgb>(static_cast<size_t>(width) * height, Rgb{160, 160, 160});
    std::vector<uint8_t> codes = std::vector<uint8_t>(static_cast<size_t>(width) * height, 0);

    void Set(int x, int y, Rgb colour, uint8_t code) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        rgb[static_cast<size_t>(y) * width + x] = colour;
        codes[static_cast<size_t>(y) * width + x] = code;
    }
};

// Tinted parts are drawn as grey shading: the tint reads only the green
// channel, as an intensity.
Rgb Grey(double level) {
    const auto v = static_cast<uint8_t>(std::lround(std::clamp(level, 0.0, 1.0) * 255));
    return {v, v, v};
}

// Draws into one frame of the strip, in frame coordinates.
class Frame {
public:
    Frame(Strip& strip, int cycle) : m_strip(strip), m_left(cycle * kFrameWidth) {}

    // Light from the upper left: brighter towards it.
    void Ellipse(double cx, double cy, double rx, double ry, uint8_t code, Rgb flat,
                 bool shaded = false) {
        for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y)
            for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
                const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
                if (nx * nx + ny * ny > 1.0)
                    continue;
                Put(x, y, shaded ? Grey(0.8 - 0.3 * (nx + ny)) : flat, code);
            }
    }

    void Box(int x0, int y0, int x1, int y1, uint8_t code) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double t = (x - x0 + y - y0) / double(x1 - x0 + y1 - y0);
                Put(x, y, Grey(0.95 - 0.5 * t), code);
            }
    }

private:
    void Put(int x, int y, Rgb colour, uint8_t code) {
        if (x >= 0 && x < kFrameWidth)
            m_strip.Set(m_left + x, y, colour, code);
    }

    Strip& m_strip;
    int m_left;
};

void DrawFigure(Strip& strip, int view, int cycle) {
    Frame f(strip, cycle);
    const double facing = view * kPi / 4; // 0: towards the viewer, clockwise
    const double side = std::sin(facing), front = std::cos(facing);
    const double swing = 3.0 * std::sin(cycle * kPi / 2);
    const int bob = cycle % 2;
    const int legSwing = static_cast<int>(std::lround(swing));

    f.Ellipse(24, 58, 15, 4, Shadow, Rgb{0, 0, 0});
    f.Box(17, 40 - bob, 23, 55 + legSwing, Trousers);
    f.Box(25, 40 - bob, 31, 55 - legSwing, Trousers);
    f.Box(16, 53 + legSwing, 23, 58 + legSwing, Boots);
    f.Box(25, 53 - legSwing, 32, 58 - legSwing, Boots);
    f.Box(10, 24 - bob, 15, 36 - bob - legSwing, Sleeves);
    f.Box(33, 24 - bob, 38, 36 - bob + legSwing, Sleeves);
    f.Ellipse(12.5, 37 - bob - legSwing, 3, 3, Gloves, Rgb{}, true);
    f.Ellipse(35.5, 37 - bob + legSwing, 3, 3, Gloves, Rgb{}, true);
    f.Ellipse(24, 32 - bob, 10, 11, Shirt, Rgb{}, true);
    f.Box(14, 38 - bob, 34, 41 - bob, Belt);
    if (front > -0.3)
        f.Ellipse(24 + 6 * side, 29 - bob, 2.5, 2.5, Badge, Rgb{}, true);

    const double headY = 14 - bob;
    f.Ellipse(24, headY, 9, 9, Copy, Rgb{236, 188, 150});
    // Hair covers the top of the head, all of it seen from behind.
    f.Ellipse(24 - 3 * side, headY - 4 - 4 * front, 9, 6 + 3 * (1 - front), Hair, Rgb{}, true);
    if (front > 0.2)
        for (double eye : {-3.5, 3.5})
            f.Ellipse(24 + eye * front + 5 * side, headY + 1, 1.2, 1.5, Copy, Rgb{40, 30, 60});

    // A lantern held towards the facing direction, blended with what is beneath.
    const double lx = 24 + 17 * side, ly = 34 - bob + 6 * front;
    f.Ellipse(lx, ly, 5, 5, Blend, Rgb{255, 230, 120});
    f.Ellipse(lx, ly, 2, 2, Copy, Rgb{255, 250, 210});
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// 4:4:4, so no colour bleeds across the parts' edges.
std::vector<uint8_t> EncodeJpeg(const Strip& strip) {
    std::vector<uint8_t> rgb;
    rgb.reserve(strip.rgb.size() * 3);
    for (const Rgb& pixel : strip.rgb)
        rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});
    return EncodeRgbJpeg(strip.width, strip.height, rgb, 92, true);
}

bool WriteView(const std::string& stem, int view) {
    Strip strip;
    for (int cycle = 0; cycle < kCycles; ++cycle)
        DrawFigure(strip, view, cycle);
    return WriteBytes(MemberFileName(stem, view, MemberKind::Image, "JPG"), EncodeJpeg(strip)) &&
           WriteBytes(MemberFileName(stem, view, MemberKind::Mask, "JPG"),
                      EncodeMaskBmp(strip.width, strip.height, strip.codes));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder / "members", ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", (folder / "members").c_str(),
                     ec.message().c_str());
        return 1;
    }
    const std::string stem = (folder / "members" / "sample").string();
    for (int view = 0; view < kViews; ++view)
        if (!WriteView(stem, view)) {
            std::fprintf(stderr, "cannot write the member files of view %d\n", view);
            return 1;
        }
    const std::string output = (folder / "sample.tyx").string();
    PackRequest request;
    request.outputPath = output;
    request.basePath = stem;
    request.flags = TYXF_MASK | TYXF_OUTDOORS;
    request.cycles = kCycles;
    request.views = kViews;
    // Geometry: the feet as the anchor, a 64 x 32 floor tile.
    request.xOffset = 24;
    request.yOffset = 58;
    request.tileWidth = 64;
    request.tileHeight = 32;
    request.tileMidX = 32;
    request.tileMidY = 16;
    const TyxResult result = PackSprite(request);
    if (result != S_OK) {
        std::fprintf(stderr, "Couldn't create %s!\nError code x%x\n", output.c_str(),
                     static_cast<unsigned>(result));
        return 1;
    }
    return 0;
}
