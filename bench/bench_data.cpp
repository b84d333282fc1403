/*
 * Builds the sprites that the benchmarks share, on the first call of Data(), and keeps them for
 * later calls. Each sprite exists as member files on disk, as container bytes assembled in memory
 * and as the packed file read back. The member files have to be written before the packer runs,
 * since it is given only their base path.
 */
#include "bench/bench_data.h"

#include <memory>
#include <stdexcept>

#include "container/format.h"
#include "container/member_names.h"
#include "container/packer.h"
#include "platform/byte_order.h"

namespace {

// A record is the member's length as 32 bits, low byte first, followed by its bytes.
void PutRecord(Bytes& out, const Bytes& member) {
    PutU32Le(out, static_cast<uint32_t>(member.size()));
    out.insert(out.end(), member.begin(), member.end());
}

constexpr uint32_t kFlags = TYXF_MASK | TYXF_OUTDOORS;

// The same bytes the packer writes into its temporary file.
Bytes ContainerOf(const SpriteSet& s) {
    Bytes out = {'T', 'Y', 'X', ' '};
    // Ten values of 4 bytes, with the 4-byte tag before and the 3 letters after them, put the
    // first record at offset 47. Flags, cycles, views and tile numbers must match those in
    // SpriteRequest.
    for (int32_t v : {0, static_cast<int32_t>(kFlags), kStripCycles, kViews, 0, 0, 64, 32, 32, 16})
        PutU32Le(out, static_cast<uint32_t>(v));
    out.insert(out.end(), {'J', 'P', 'G'});
    for (int v = 0; v < kViews; ++v) {
        PutRecord(out, s.jpegs[v]);
        PutRecord(out, s.masks[v]);
    }
    return out;
}

// At 256 x 64 the image takes 52 + 32768 bytes and the mask 104 + 8192, so 41116 for each view.
// The cast comes first so that the products are computed in size_t.
size_t DecodedBytes(int width, int height) {
    size_t image = 52 + static_cast<size_t>(width) * 2 * height;
    size_t mask = 40 + 64 + static_cast<size_t>(width) / 2 * height;
    return kViews * (image + mask);
}

PackRequest SpriteRequest(const SpriteSet& s) {
    PackRequest request;
    request.outputPath = s.packedPath;
    request.basePath = s.basePath;
    request.flags = kFlags;
    request.cycles = kStripCycles;
    request.views = kViews;
    request.tileWidth = 64;
    request.tileHeight = 32;
    request.tileMidX = 32;
    request.tileMidY = 16;
    return request;
}

SpriteSet MakeSprite(const BenchFolder& folder, const std::string& name, int width, int height,
                     unsigned seed) {
    SpriteSet s;
    s.width = width;
    s.height = height;
    s.basePath = folder.path(name);
    s.packedPath = folder.path(name + ".tyx");
    std::vector<uint8_t> codes = SpriteMaskCodes(width, height, kStripCycles);
    for (int v = 0; v < kViews; ++v) {
        // Each view's strip gets its own seed, counting up from the given one, while all views
        // share the same mask codes.
        s.jpegs.push_back(StripJpeg(width, height, kStripCycles, seed + v));
        s.masks.push_back(MaskBmp(width, height, codes));
        WriteBytes(MemberFileName(s.basePath, v, MemberKind::Image, "JPG"), s.jpegs.back());
        WriteBytes(MemberFileName(s.basePath, v, MemberKind::Mask, "JPG"), s.masks.back());
    }
    s.container = ContainerOf(s);
    // A failed pack throws, so no benchmark runs on a missing or incomplete file.
    if (PackSprite(SpriteRequest(s)) != S_OK)
        throw std::runtime_error("PackTyx failed on the benchmark sprite");
    s.packed = ReadBytes(s.packedPath);
    s.decodedBytes = DecodedBytes(width, height);
    return s;
}

BenchData* MakeData() {
    auto* data = new BenchData;
    data->sprite = MakeSprite(data->folder, "walk", kStripWidth, kStripHeight, 100);
    data->largeSprite =
        MakeSprite(data->folder, "big-walk", kLargeStripWidth, kLargeStripHeight, 200);
    data->bigJpegPath = data->folder.path("big.jpg");
    WriteBytes(data->bigJpegPath, StripJpeg(kBigWidth, kBigHeight, 4, 7));
    return data;
}

} // namespace

BenchData& Data() {
    // The static takes ownership of what MakeData allocates and frees it at program exit; its
    // initialisation runs once even if threads arrive together.
    static std::unique_ptr<BenchData> data(MakeData());
    return *data;
}
