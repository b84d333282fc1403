/*
 * Decodes an Aseprite file held in memory into flattened RGBA frames and their tags. ReadAseprite
 * reads the header, then every frame's chunks in file order, checks the tags and flattens the
 * frames last. The chunk readers share one AseReading, and their order matters: a cel needs its
 * layer already listed, and indexed pixels take the palette as it stands when the cel is read.
 * Each frame and chunk gets its own Fields, bounded by its declared length, so a reader cannot run
 * on into the next chunk. Pixel memory is added up in `spent` and held to a budget that follows
 * from the input size.
 */
#include <algorithm>
#include <array>
#include <optional>

#include <zlib.h>

#include "import/layer_stack.h"
#include "import/layered_readers.h"
#include "import/read_budget.h"

namespace {

constexpr uint16_t kFileMagic = 0xA5E0;
constexpr uint16_t kFrameMagic = 0xF1FA;
constexpr size_t kHeaderBytes = 128;
constexpr size_t kFrameHeaderBytes = 16;
constexpr size_t kChunkHeaderBytes = 6;
constexpr uint16_t kOldPaletteChunk = 0x0004;
constexpr uint16_t kLayerChunk = 0x2004;
constexpr uint16_t kCelChunk = 0x2005;
constexpr uint16_t kTagsChunk = 0x2018;
constexpr uint16_t kPaletteChunk = 0x2019;
constexpr uint16_t kLayerVisible = 1;
constexpr uint16_t kLayerBackground = 8;
constexpr uint32_t kOpacityValid = 1;

// Little-endian fields of a byte range; reading past its end sets `failed`
// and gives zeros.
class Fields {
public:
    Fields(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool failed() const { return m_failed; }
    size_t left() const { return m_size - m_at; }
    // Valid only up to left() bytes on; code that reads through it directly has to check that
    // itself.
    const uint8_t* here() const { return m_data + m_at; }
    uint8_t U8() { return Take(1) ? m_data[m_at - 1] : 0; }
    // The low byte comes first: E0 A5 reads as 0xA5E0. Take has already moved on, so the bytes lie
    // behind the position.
    uint16_t U16() {
        return Take(2) ? static_cast<uint16_t>(m_data[m_at - 2] | m_data[m_at - 1] << 8) : 0;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        // Read in a statement of its own, because the two sides of | may be evaluated in either
        // order and the low half has to be taken first.
        const uint32_t low = U16();
        return low | static_cast<uint32_t>(U16()) << 16;
    }
    void Skip(size_t n) { Take(n); }
    std::string String() {
        const uint16_t n = U16();
        if (!Take(n))
            return {};
        return std::string(reinterpret_cast<const char*>(m_data + m_at - n), n);
    }

private:
    // The position moves only when all n bytes are there, so it never passes the end and left()
    // cannot wrap. Once a read has failed all later ones fail too, which lets callers read a run
    // of fields and check failed() once.
    bool Take(size_t n) {
        if (m_failed || n > left()) {
            m_failed = true;
            return false;
        }
        m_at += n;
        return true;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_failed = false;
};

// Cels name a layer by its place in the list, so groups and tilemaps are kept as well, though they
// are not drawn.
struct LayerInfo {
    std::string name;
    bool visible = true; // its own flag and every enclosing group's
    bool image = true;   // a normal layer (not a group or tilemap)
    bool background = false;
    uint8_t opacity = 255;
    uint16_t level = 0;
};

// The pixels are already RGBA, whatever the file's depth. The position may be negative, for a cel
// that starts left of or above the canvas.
struct Cel {
    uint16_t layer = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint8_t opacity = 255;
    Picture pixels;
};

struct AseReading {
    uint64_t inputBytes = 0;
    // Pixel bytes charged so far: the header starts it with the flattened frames, and each cel and
    // each linked copy adds its own.
    uint64_t spent = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t depth = 32;
    uint8_t transparentIndex = 0;
    bool layerOpacityValid = false;
    std::array<uint32_t, 256> palette{}; // 0xAABBGGRR in byte order r, g, b, a
    // Set by a new palette chunk; old palette chunks that come later are then ignored.
    bool newPalette = false;
    std::vector<LayerInfo> layers;
    std::vector<std::vector<Cel>> frames;
    std::vector<FrameTag> tags;
    // Why the reading stopped, without the file's name, which ReadAseprite adds.
    std::string reason;

    // Always false, so a reader can record the reason and return in one statement.
    bool Fail(std::string why) {
        reason = std::move(why);
        return false;
    }
};

size_t BytesPerPixel(uint16_t depth) {
    return depth / 8;
}

void SetPalette(AseReading& r, size_t index, uint8_t red, uint8_t green, uint8_t blue,
                uint8_t alpha) {
    // Entries past 255 are dropped, as an index of one byte cannot reach them; the reader still
    // consumes their bytes.
    if (index < r.palette.size())
        r.palette[index] = red | green << 8 | blue << 16 | static_cast<uint32_t>(alpha) << 24;
}

bool ReadPalette(AseReading& r, Fields& f) {
    f.U32(); // new size
    const uint32_t first = f.U32();
    const uint32_t last = f.U32();
    f.Skip(8);
    // Both ends are included. The order test comes first because the unsigned difference would
    // wrap if `last` were the smaller.
    if (last < first || last - first >= 65536)
        return r.Fail("palette chunk gives a range it cannot hold");
    for (uint32_t i = first; i <= last && !f.failed(); ++i) {
        const uint16_t flags = f.U16();
        const uint8_t red = f.U8();
        const uint8_t green = f.U8();
        const uint8_t blue = f.U8();
        SetPalette(r, i, red, green, blue, f.U8());
        // The entry has a name. It is not used, but must be read to reach the next entry.
        if (flags & 1)
            f.String();
    }
    r.newPalette = true;
    return !f.failed() || r.Fail("palette chunk is cut");
}

bool ReadOldPalette(AseReading& r, Fields& f) {
    if (r.newPalette)
        return true;
    // Packets give a gap and a count, and the index runs on between them: a gap of 2 with 3
    // colours fills 2 to 4, and a gap of 1 after that starts at 6.
    size_t index = 0;
    for (uint16_t packets = f.U16(); packets > 0 && !f.failed(); --packets) {
        index += f.U8();
        const uint8_t byteCount = f.U8();
        // A count of 0 stands for 256, which does not fit in the byte.
        const size_t count = byteCount == 0 ? 256 : byteCount;
        for (size_t i = 0; i < count && !f.failed(); ++i, ++index) {
            // Red and green are read into names first, since the arguments of a call have no fixed
            // order of evaluation. These entries have no alpha and become opaque.
            const uint8_t red = f.U8();
            const uint8_t green = f.U8();
            SetPalette(r, index, red, green, f.U8(), 255);
        }
    }
    return !f.failed() || r.Fail("old palette chunk is cut");
}

bool ReadLayer(AseReading& r, Fields& f) {
    LayerInfo layer;
    const uint16_t flags = f.U16();
    const uint16_t type = f.U16();
    layer.level = f.U16();
    f.Skip(6); // default size, blend mode (drawn as normal)
    const uint8_t opacity = f.U8();
    f.Skip(3);
    layer.name = f.String();
    if (f.failed())
        return r.Fail("layer chunk is cut");
    layer.image = type == 0;
    layer.background = (flags & kLayerBackground) != 0;
    // Without the header's flag the stored opacity means nothing, so the layer counts as fully
    // opaque.
    layer.opacity = r.layerOpacityValid ? opacity : 255;
    layer.visible = (flags & kLayerVisible) != 0;
    // The nearest layer above in the list with a lower level is the group.
    for (auto it = r.layers.rbegin(); it != r.layers.rend(); ++it) {
        // One step up is enough, because that group's `visible` already includes the groups around
        // it. A layer at level 0 finds none and keeps its own flag.
        if (it->level < layer.level) {
            layer.visible = layer.visible && it->visible;
            break;
        }
    }
    r.layers.push_back(layer);
    return true;
}

// Reads one pixel of the file's depth: four bytes of RGBA, a grey value with alpha, or a palette
// index. The transparent index gets alpha 0, except on a background layer, where it is an ordinary
// colour.
void ToRgba(const AseReading& r, const uint8_t* in, bool background, uint8_t* out) {
    if (r.depth == 32) {
        std::copy(in, in + 4, out);
    } else if (r.depth == 16) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = in[1];
    } else {
        const uint32_t c = r.palette[in[0]];
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<uint8_t>(c >> (8 * i));
        if (in[0] == r.transparentIndex && !background)
            out[3] = 0;
    }
}

bool CelPixels(AseReading& r, Fields& f, uint16_t type, const LayerInfo& layer, Picture* pixels) {
    const uint16_t w = f.U16();
    const uint16_t h = f.U16();
    const size_t bpp = BytesPerPixel(r.depth);
    uint64_t bytes = 0;
    // The size is checked before anything is allocated, since a few bytes can declare a cel of
    // 65535 x 65535 pixels. The second test adds what earlier cels and the flattened frames have
    // used.
    if (f.failed() || !FitsBudget(w, h, 4, 1, r.inputBytes, &bytes) ||
        r.spent + bytes > ReadBudget(r.inputBytes))
        return r.Fail("a cel is larger than the file's bytes can justify");
    r.spent += bytes;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * bpp);
    if (type == 0) {
        if (f.left() < raw.size())
            return r.Fail("a raw cel is cut");
        std::copy(f.here(), f.here() + raw.size(), raw.begin());
    } else {
        uLongf got = static_cast<uLongf>(raw.size());
        const int z = uncompress(raw.data(), &got, f.here(), static_cast<uLong>(f.left()));
        // A full buffer is what counts: Z_BUF_ERROR is accepted because zlib also reports it when
        // the output is full before the stream has ended. Fewer bytes than the size calls for are
        // refused either way.
        if ((z != Z_OK && z != Z_BUF_ERROR) || got != raw.size())
            return r.Fail("a compressed cel is damaged or cut");
    }
    pixels->width = w;
    pixels->height = h;
    pixels->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
        ToRgba(r, raw.data() + i * bpp, layer.background, pixels->rgba.data() + i * 4);
    return true;
}

bool ReadCel(AseReading& r, Fields& f, size_t frame) {
    Cel cel;
    cel.layer = f.U16();
    cel.x = f.I16();
    cel.y = f.I16();
    cel.opacity = f.U8();
    const uint16_t type = f.U16();
    f.Skip(7); // z-index and reserved
    if (f.failed())
        return r.Fail("cel chunk is cut");
    // Layers are listed as their chunks arrive, so a cel that comes before its layer is refused
    // here as well.
    if (cel.layer >= r.layers.size())
        return r.Fail("a cel names layer " + std::to_string(cel.layer) + ", which does not exist");
    if (type == 1) {
        const uint16_t link = f.U16();
        // Only earlier frames are complete at this point. It also means that the loop below never
        // adds to the list it is walking through.
        if (link >= frame)
            return r.Fail("a linked cel points at frame " + std::to_string(link) +
                          ", not an earlier one");
        for (const Cel& earlier : r.frames[link]) {
            if (earlier.layer != cel.layer)
                continue;
            // A link costs a few bytes in the file but a whole copy of the pixels in memory, so
            // each copy is charged. The copy is needed because FlattenFrame moves pixels out of a
            // frame's cels.
            r.spent += earlier.pixels.rgba.size();
            if (r.spent > ReadBudget(r.inputBytes))
                return r.Fail("its linked cels copy more than the file's bytes can justify");
            r.frames[frame].push_back(earlier);
        }
        return !f.failed() || r.Fail("cel chunk is cut");
    }
    if (type != 0 && type != 2)
        return true; // tilemaps are not art we read
    if (!CelPixels(r, f, type, r.layers[cel.layer], &cel.pixels))
        return false;
    r.frames[frame].push_back(std::move(cel));
    return true;
}

bool ReadTags(AseReading& r, Fields& f) {
    const uint16_t count = f.U16();
    f.Skip(8);
    // The count comes from the file, so the loop also stops at the first failed read. The frame
    // numbers are checked later by CheckTags, once all the frames have been read.
    for (uint16_t i = 0; i < count && !f.failed(); ++i) {
        FrameTag tag;
        tag.from = f.U16();
        tag.to = f.U16();
        f.Skip(1 + 8 + 3 + 1); // direction, reserved, colour, extra
        tag.name = f.String();
        r.tags.push_back(tag);
    }
    return !f.failed() || r.Fail("tags chunk is cut");
}

bool ReadChunk(AseReading& r, uint16_t type, Fields& f, size_t frame) {
    switch (type) {
    case kOldPaletteChunk:
        return ReadOldPalette(r, f);
    case kLayerChunk:
        return ReadLayer(r, f);
    case kCelChunk:
        return ReadCel(r, f, frame);
    case kTagsChunk:
        return ReadTags(r, f);
    case kPaletteChunk:
        return ReadPalette(r, f);
    // Unknown chunks are skipped without harm, since ReadFrame has already moved past this one.
    default:
        return true;
    }
}

bool ReadFrame(AseReading& r, Fields& file, size_t frame) {
    // Taken before the length field is read, because the frame's length includes that field.
    const size_t start = file.left();
    const uint32_t bytes = file.U32();
    if (file.failed() || bytes < kFrameHeaderBytes || bytes > start)
        return r.Fail("frame " + std::to_string(frame) +
                      " has a length beyond the end of the file");
    // Starts again at the length field, so `f` covers the whole frame, while `file` moves on to
    // the next one whatever the chunks turn out to hold.
    Fields f(file.here() - 4, bytes);
    file.Skip(bytes - 4);
    f.Skip(4);
    if (f.U16() != kFrameMagic)
        return r.Fail("frame " + std::to_string(frame) + " does not start with the frame mark");
    const uint16_t oldChunks = f.U16();
    f.Skip(4); // duration, reserved
    const uint32_t newChunks = f.U32();
    // The 16-bit count is used only when the 32-bit one is zero.
    const uint32_t chunks = newChunks != 0 ? newChunks : oldChunks;
    for (uint32_t c = 0; c < chunks; ++c) {
        const uint32_t size = f.U32();
        const uint16_t type = f.U16();
        // A chunk's size includes its own 6 byte header: 26 leaves 20 bytes of content. The lower
        // bound is tested first, so the subtraction cannot wrap.
        if (f.failed() || size < kChunkHeaderBytes || size - kChunkHeaderBytes > f.left())
            return r.Fail("a chunk of frame " + std::to_string(frame) +
                          " has a length beyond the end");
        Fields chunk(f.here(), size - kChunkHeaderBytes);
        f.Skip(size - kChunkHeaderBytes);
        if (!ReadChunk(r, type, chunk, frame))
            return false;
    }
    return true;
}

bool ReadHeader(AseReading& r, Fields& f, uint16_t* frames) {
    f.U32(); // file size
    if (f.U16() != kFileMagic)
        return r.Fail("not an Aseprite file");
    *frames = f.U16();
    r.width = f.U16();
    r.height = f.U16();
    r.depth = f.U16();
    r.layerOpacityValid = (f.U32() & kOpacityValid) != 0;
    f.Skip(2 + 4 + 4);
    r.transparentIndex = f.U8();
    // The fields above take 29 bytes; this passes over the rest of the 128, so the first frame
    // starts in the right place.
    f.Skip(kHeaderBytes - 29);
    if (f.failed())
        return r.Fail("the header is cut");
    if (r.depth != 32 && r.depth != 16 && r.depth != 8)
        return r.Fail("colour depth " + std::to_string(r.depth) + " is none of 32, 16 and 8");
    if (r.width == 0 || r.height == 0 || *frames == 0)
        return r.Fail("has no pixels or no frames");
    // Every frame flattened: RGBA and, with code layers, a code a pixel.
    if (!FitsBudget(r.width, r.height, 5, *frames, r.inputBytes, &r.spent))
        return r.Fail("declares more frames than its bytes can hold");
    return true;
}

// Moves the cels' pixels into the layers: each frame is flattened once.
Picture FlattenFrame(const AseReading& r, std::vector<Cel>& cels) {
    std::vector<ArtLayer> layers;
    // Goes by layer and not by cel, so the stack follows the layer list however the file orders
    // its cels. Hidden layers are passed on with their flag, and FlattenLayers gets to see their
    // names too.
    for (size_t index = 0; index < r.layers.size(); ++index) {
        const LayerInfo& info = r.layers[index];
        if (!info.image)
            continue;
        for (Cel& cel : cels) {
            if (cel.layer != index)
                continue;
            ArtLayer layer;
            layer.name = info.name;
            layer.visible = info.visible;
            // The two opacities multiply: 128 for both the layer and the cel gives about 0.25.
            layer.opacity = info.opacity / 255.0 * (cel.opacity / 255.0);
            layer.x = cel.x;
            layer.y = cel.y;
            layer.pixels = std::move(cel.pixels);
            layers.push_back(std::move(layer));
        }
    }
    return FlattenLayers(r.width, r.height, layers);
}

bool CheckTags(AseReading& r, size_t frames) {
    // The last frame is included in a tag, so with 8 frames the highest `to` is 7.
    // ReadAsepriteViews relies on this when it cuts the frames by tag.
    for (const FrameTag& tag : r.tags)
        if (tag.from > tag.to || static_cast<size_t>(tag.to) >= frames)
            return r.Fail("tag '" + tag.name + "' runs past the last frame");
    return true;
}

} // namespace

bool ReadAseprite(const std::vector<uint8_t>& bytes, const std::string& file, AsepriteArt* art,
                  ArtError* error) {
    AseReading r;
    r.inputBytes = bytes.size();
    Fields f(bytes.data(), bytes.size());
    uint16_t frames = 0;
    bool ok = ReadHeader(r, f, &frames);
    if (ok)
        r.frames.resize(frames);
    // Stops at the first frame that fails, which keeps its reason from being overwritten.
    for (size_t i = 0; ok && i < frames; ++i)
        ok = ReadFrame(r, f, i);
    ok = ok && CheckTags(r, frames);
    if (!ok) {
        *error = {file, r.reason};
        return false;
    }
    // Reached only when the whole file has been read, so a failure leaves the caller's `art` as it
    // was.
    art->frames.clear();
    for (std::vector<Cel>& cels : r.frames)
        art->frames.push_back(FlattenFrame(r, cels));
    art->tags = r.tags;
    return true;
}
