/*
 * Builds sprite containers in memory and wraps them as inputs for the unpack check, with a
 * selector byte in front. A container is a fixed header followed, for each stored view, by a JPEG
 * record and, if the flag asks for it, a mask record. The seeds make the declared view count
 * disagree with the stored one, spoil the magic or an image, cut the bytes short, or change how
 * the file is packed.
 */
#include "container/format.h"
#include "export/bmp_writer.h"
#include "fuzz/seeds/seeds.h"
#include "platform/byte_order.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Sprite {
    uint32_t flags = TYXF_MASK | TYXF_OUTDOORS;
    int32_t cycles = 2;
    int32_t views = 1;
    // Separate from views so that the header can promise more or fewer than follow: twelve
    // declares 12 but stores 8.
    int32_t storedViews = 1; // views whose members follow the header
    char magic[4] = {'T', 'Y', 'X', ' '};
};

// A little-endian 32-bit length comes before the bytes, so a 10-byte member takes 14.
void PutRecord(Bytes& out, const Bytes& member) {
    PutU32Le(out, static_cast<uint32_t>(member.size()));
    out.insert(out.end(), member.begin(), member.end());
}

Bytes MaskFor(int width, int height, int view) {
    std::vector<uint8_t> codes(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<uint8_t>((i + view) % 16);
    // Halving matches the default of 2 cycles: a picture 16 wide has frames 8 wide. The view
    // number shifts the codes, so masks of neighbouring views differ.
    return EncodeMaskBmp(width / 2, height, codes); // one frame wide
}

Bytes Container(const Sprite& s) {
    Bytes out(s.magic, s.magic + 4);
    // These ten values take 40 bytes; with the 4 of the magic and the 3 letters below, the header
    // is 47 bytes long.
    for (int32_t v : {0, static_cast<int32_t>(s.flags), s.cycles, s.views, 3, -4, 64, 32, 32, 16})
        PutU32Le(out, static_cast<uint32_t>(v));
    out.insert(out.end(), {'J', 'P', 'G'});
    for (int32_t view = 0; view < s.storedViews; ++view) {
        PutRecord(out, SeedJpeg(16, 4, static_cast<unsigned>(view + 1)));
        if (s.flags & TYXF_MASK)
            PutRecord(out, MaskFor(16, 4, view));
    }
    return out;
}

// The target compresses the container itself, or (raw) takes the file as given.
enum class FileForm { Container, Compressed, Raw };

// Selector byte of the unpack_tyx target: depth, raw file, largest view count.
Bytes Input(const Bytes& container, bool depth24, int maxViews,
            FileForm form = FileForm::Container) {
    bool raw = form != FileForm::Container;
    // OptionsFor takes the 2 off again: 8 views at depth 16 give (8 + 2) << 4 = 0xA0, at depth 24
    // 0xA1. Only -2 to 13 fit the four bits.
    Bytes out = {static_cast<uint8_t>((depth24 ? 1 : 0) | (raw ? 2 : 0) | (maxViews + 2) << 4)};
    // Both other forms set the raw bit, so the check will not compress them. Compressed is
    // therefore deflated here, while Raw stays a bare container.
    Bytes body = form == FileForm::Compressed ? Deflate(container) : container;
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace

std::vector<Seed> ContainerSeeds() {
    Sprite one;
    Sprite oneNoMask;
    oneNoMask.flags = TYXF_CLOSEUP;
    Sprite eight;
    eight.views = eight.storedViews = 8;
    Sprite twelve = eight;
    twelve.views = 12;
    Sprite three = eight;
    three.views = 3;
    Sprite none;
    none.views = 0;
    Sprite badMagic;
    badMagic.magic[3] = 'Z';
    Bytes garbage = Container(oneNoMask);
    // Cuts right after the 47-byte header, so the record added next sits where the first image
    // belongs.
    garbage.resize(47);
    PutRecord(garbage, {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
    Bytes truncated = Container(eight);
    truncated.resize(truncated.size() - 40);
    Bytes header = Container(one);
    // Ends inside the seventh header value, which covers bytes 28 to 31.
    header.resize(30);
    return {
        {"one-view", Input(Container(one), false, 8)},
        {"one-view-no-mask", Input(Container(oneNoMask), false, 8)},
        {"eight-views", Input(Container(eight), false, 8)},
        {"eight-views-24", Input(Container(eight), true, 8)},
        {"twelve-declared", Input(Container(twelve), false, 8)},
        {"three-declared", Input(Container(three), false, 8)},
        {"max-views-2", Input(Container(eight), false, 2)},
        {"zero-views", Input(Container(none), false, 8)},
        {"bad-magic", Input(Container(badMagic), false, 8)},
        {"garbage-image", Input(garbage, false, 8)},
        {"truncated", Input(truncated, true, 8)},
        {"short-header", Input(header, false, 8)},
        {"raw-file", Input(Container(one), false, 8, FileForm::Compressed)},
        {"raw-not-zlib", Input(Container(one), false, 8, FileForm::Raw)},
    };
}
