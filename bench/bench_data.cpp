#include "bench/bench_data.h"

#include <memory>
#include <stdexcept>

#include "container/format.h"
#include "container/member_names.h"
#include "container/packer.h"
#include "platform/byte_order.h"

namespace {

void PutRecord(Bytes& out, const Bytes& member) {
    PutU32Le(out, static_cast<uint32_t>(member.size()));
    out.insert(out.end(), member.begin(), member.end());
}

constexpr uint32_t kFlags = TYXF_MASK | TYXF_OUTDOORS;

// The same bytes the packer writes into its temporary file.
Bytes ContainerOf(const SpriteSet& s) {
    Bytes out = {'T', 'Y', 'X', ' '};
    for (int32_t v : {0, static_cast<int32_t>(kFlags), kStripCycles, kViews, 0, 0, 64, 32, 32, 16})
        PutU32Le(out, static_cast<uint32_t>(v));
    out.insert(out.end(), {'J', 'P', 'G'});
    for (int v = 0; v < kViews; ++v) {
        PutRecord(out, s.jpegs[v]);
        PutRecord(out, s.masks[v]);
    }
    return out;
}

size_t DecodedBytes() {
    size_t image = 52 + static_cast<size_t>(kStripWidth) * 2 * kStripHeight;
    size_t mask = 40 + 64 + static_cast<size_t>(kStripWidth) / 2 * kStripHeight;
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

SpriteSet MakeSprite(const BenchFolder& folder) {
    SpriteSet s;
    s.basePath = folder.path("walk");
    s.packedPath = folder.path("walk.tyx");
    std::vector<uint8_t> codes = SpriteMaskCodes(kStripWidth, kStripHeight, kStripCycles);
    for (int v = 0; v < kViews; ++v) {
        s.jpegs.push_back(StripJpeg(kStripWidth, kStripHeight, kStripCycles, 100 + v));
        s.masks.push_back(MaskBmp(kStripWidth, kStripHeight, codes));
        WriteBytes(MemberFileName(s.basePath, v, MemberKind::Image, "JPG"), s.jpegs.back());
        WriteBytes(MemberFileName(s.basePath, v, MemberKind::Mask, "JPG"), s.masks.back());
    }
    s.container = ContainerOf(s);
    if (PackSprite(SpriteRequest(s)) != S_OK)
        throw std::runtime_error("PackTyx failed on the benchmark sprite");
    s.packed = ReadBytes(s.packedPath);
    s.decodedBytes = DecodedBytes();
    return s;
}

BenchData* MakeData() {
    auto* data = new BenchData;
    data->sprite = MakeSprite(data->folder);
    data->bigJpegPath = data->folder.path("big.jpg");
    WriteBytes(data->bigJpegPath, StripJpeg(kBigWidth, kBigHeight, 4, 7));
    return data;
}

} // namespace

BenchData& Data() {
    static std::unique_ptr<BenchData> data(MakeData());
    return *data;
}
