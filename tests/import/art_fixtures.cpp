/*
 * Turns character grids into expected codes and RGBA pixels, and gets such pixels into art files,
 * either by running ImageMagick in a folder or by assembling Aseprite bytes in memory. CodesOf and
 * RgbaOf walk a grid in the same order, so entry i of one describes pixel i of the other. The
 * Aseprite writer works from the inside out, because lengths stand before the data they count:
 * payloads are built first, PutChunk wraps them, and WriteAseprite adds the frame headers and the
 * file header.
 */
#include "art_fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace art_test {

std::vector<uint8_t> CodesOf(const Grid& grid) {
    std::vector<uint8_t> codes;
    for (const std::string& row : grid)
        for (const char c : row) {
            switch (c) {
            case '.':
                codes.push_back(0);
                break;
            case '#':
                codes.push_back(15);
                break;
            // Same code as '#'; the two differ in RgbaOf, where this one is a fixed grey.
            case 'g':
                codes.push_back(15);
                break;
            case 'b':
                codes.push_back(2);
                break;
            case 's':
                codes.push_back(4);
                break;
            default:
                // '8' gives 8 and 'c' gives 10 + 2 = 12. Other characters are not checked, so a
                // grid must keep to the documented ones.
                codes.push_back(c <= '9' ? static_cast<uint8_t>(c - '0')
                                         : static_cast<uint8_t>(10 + c - 'a'));
            }
        }
    return codes;
}

// Channels wrap modulo 256, so wide grids still give valid bytes. With seed 3, a '#' at x 2, y 1
// is 170, 115, 170, 255. The seed moves red and green but not blue.
Bytes RgbaOf(const Grid& grid, int seed) {
    Bytes out;
    for (size_t y = 0; y < grid.size(); ++y)
        for (size_t x = 0; x < grid[y].size(); ++x) {
            const char c = grid[y][x];
            const uint8_t r = static_cast<uint8_t>(40 + 20 * x + 30 * seed);
            const uint8_t g = static_cast<uint8_t>(60 + 25 * y + 10 * seed);
            const uint8_t b = static_cast<uint8_t>(200 - 15 * x);
            if (c == '.')
                out.insert(out.end(), {0, 0, 0, 0});
            else if (c == 's')
                out.insert(out.end(), {0, 0, 0, 128});
            else if (c == 'b')
                out.insert(out.end(), {r, g, b, 128});
            else if (c == 'g')
                out.insert(out.end(), {180, 180, 180, 255});
            else
                out.insert(out.end(), {r, g, b, 255});
        }
    return out;
}

// The first frame sets the row count, so the list must not be empty and no frame may be taller
// than the first.
Grid SideBySide(const std::vector<Grid>& frames) {
    Grid out(frames.front().size());
    for (const Grid& f : frames)
        for (size_t y = 0; y < f.size(); ++y)
            out[y] += f[y];
    return out;
}

// The cd happens in the child shell, so the test's own working directory stays put, and && skips
// the command if the folder can't be entered. The folder name must not contain a single quote.
bool RunIn(const std::string& folder, const std::string& command) {
    const std::string line = "cd '" + folder + "' && " + command + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

bool HasProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

bool WriteWithImageMagick(const std::string& folder, const Bytes& rgba, int width, int height,
                          const std::string& name, const std::string& options) {
    const std::string raw = name + ".rgba";
    fixtures::WriteFileBytes(folder + "/" + raw, rgba);
    const bool ok =
        RunIn(folder, "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                          " -depth 8 rgba:" + raw + " " + options + " " + name);
    // The result is already saved, so the raw file goes away after a failed conversion too.
    std::filesystem::remove(folder + "/" + raw);
    return ok;
}

void CutFile(const std::string& path, size_t keep) {
    Bytes bytes = fixtures::ReadFileBytes(path);
    // Without the minimum, a keep beyond the file's size would lengthen it with zeros.
    bytes.resize(std::min(keep, bytes.size()));
    fixtures::WriteFileBytes(path, bytes);
}

namespace {

void PutString(Bytes& out, const std::string& s) {
    fixtures::PutU16(out, static_cast<uint16_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// The stored length counts its own 4 bytes and the 2 of the type: a layer named "art" has a
// 21-byte payload and is written as 27. The damage tests add this length to find the next chunk.
void PutChunk(Bytes& frame, uint16_t type, const Bytes& data) {
    fixtures::PutU32(frame, static_cast<uint32_t>(data.size() + 6));
    fixtures::PutU16(frame, type);
    frame.insert(frame.end(), data.begin(), data.end());
}

Bytes LayerChunk(const AseLayer& layer) {
    Bytes d;
    fixtures::PutU16(d, layer.visible ? 3 : 2); // visible | editable
    fixtures::PutU16(d, 0);                     // normal layer
    fixtures::PutU16(d, 0);                     // child level
    fixtures::PutU16(d, 0);
    fixtures::PutU16(d, 0);
    fixtures::PutU16(d, 0); // blend mode normal
    d.push_back(255);       // opacity
    d.insert(d.end(), 3, 0);
    PutString(d, layer.name);
    return d;
}

Bytes CelChunk(const AseCel& cel) {
    Bytes d;
    fixtures::PutU16(d, static_cast<uint16_t>(cel.layer));
    fixtures::PutU16(d, static_cast<uint16_t>(cel.x));
    fixtures::PutU16(d, static_cast<uint16_t>(cel.y));
    d.push_back(255);
    // A link wins over the compressed flag, and its chunk ends after the frame number, with no
    // size or pixels.
    const uint16_t type = cel.linkTo >= 0 ? 1 : cel.compressed ? 2 : 0;
    fixtures::PutU16(d, type);
    fixtures::PutU16(d, 0); // z-index
    d.insert(d.end(), 5, 0);
    if (type == 1) {
        fixtures::PutU16(d, static_cast<uint16_t>(cel.linkTo));
        return d;
    }
    fixtures::PutU16(d, static_cast<uint16_t>(cel.width));
    fixtures::PutU16(d, static_cast<uint16_t>(cel.height));
    const Bytes pixels = type == 2 ? fixtures::ZlibCompress(cel.pixels) : cel.pixels;
    d.insert(d.end(), pixels.begin(), pixels.end());
    return d;
}

// Needs at least one colour: the last index is size - 1, which would wrap for an empty palette.
// Entries go out low byte first, so 0xFF0000C8 is written as 200, 0, 0, 255.
Bytes PaletteChunk(const std::vector<uint32_t>& palette) {
    Bytes d;
    fixtures::PutU32(d, static_cast<uint32_t>(palette.size()));
    fixtures::PutU32(d, 0);
    fixtures::PutU32(d, static_cast<uint32_t>(palette.size() - 1));
    d.insert(d.end(), 8, 0);
    for (const uint32_t c : palette) {
        fixtures::PutU16(d, 0);
        for (int i = 0; i < 4; ++i)
            d.push_back(static_cast<uint8_t>(c >> (8 * i)));
    }
    return d;
}

Bytes TagsChunk(const std::vector<AseTag>& tags) {
    Bytes d;
    fixtures::PutU16(d, static_cast<uint16_t>(tags.size()));
    d.insert(d.end(), 8, 0);
    for (const AseTag& t : tags) {
        fixtures::PutU16(d, static_cast<uint16_t>(t.from));
        fixtures::PutU16(d, static_cast<uint16_t>(t.to));
        d.push_back(0);
        fixtures::PutU16(d, 0); // repeat
        d.insert(d.end(), 6, 0);
        d.insert(d.end(), {255, 0, 0, 0});
        PutString(d, t.name);
    }
    return d;
}

} // namespace

Bytes WriteAseprite(const AseFile& file) {
    Bytes body;
    for (size_t f = 0; f < file.frames.size(); ++f) {
        Bytes chunks;
        int count = 0;
        // Layers are declared once, ahead of the cels, which refer to them by their position in
        // file.layers.
        if (f == 0) {
            if (file.depth == 8) {
                PutChunk(chunks, 0x2019, PaletteChunk(file.palette));
                ++count;
            }
            for (const AseLayer& layer : file.layers) {
                PutChunk(chunks, 0x2004, LayerChunk(layer));
                ++count;
            }
            if (!file.tags.empty()) {
                PutChunk(chunks, 0x2018, TagsChunk(file.tags));
                ++count;
            }
        }
        for (const AseCel& cel : file.frames[f]) {
            PutChunk(chunks, 0x2005, CelChunk(cel));
            ++count;
        }
        // The 16 is this frame header itself: 4 + 2 + 2 + 2 + 2 + 4 bytes.
        fixtures::PutU32(body, static_cast<uint32_t>(chunks.size() + 16));
        fixtures::PutU16(body, 0xF1FA);
        fixtures::PutU16(body, static_cast<uint16_t>(count));
        fixtures::PutU16(body, 100);
        body.insert(body.end(), 2, 0);
        fixtures::PutU32(body, static_cast<uint32_t>(count));
        body.insert(body.end(), chunks.begin(), chunks.end());
    }
    Bytes out;
    fixtures::PutU32(out, static_cast<uint32_t>(body.size() + 128));
    fixtures::PutU16(out, 0xA5E0);
    fixtures::PutU16(out, static_cast<uint16_t>(file.frames.size()));
    fixtures::PutU16(out, static_cast<uint16_t>(file.width));
    fixtures::PutU16(out, static_cast<uint16_t>(file.height));
    fixtures::PutU16(out, static_cast<uint16_t>(file.depth));
    fixtures::PutU32(out, 1); // layer opacity valid
    fixtures::PutU16(out, 100);
    fixtures::PutU32(out, 0);
    fixtures::PutU32(out, 0);
    out.push_back(static_cast<uint8_t>(file.transparentIndex));
    out.insert(out.end(), 3, 0);
    fixtures::PutU16(out, static_cast<uint16_t>(file.palette.size()));
    // The fields above take 34 bytes, so 94 zeros follow. The unsigned subtraction needs them to
    // stay within 128. Frame 0 then starts at 128 and its first chunk at 144, the offset the
    // damage tests use.
    out.insert(out.end(), 128 - out.size(), 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace art_test
