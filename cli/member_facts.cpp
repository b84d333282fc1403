/*
 * Inspects one picture or mask on disk in two stages: first the leading bytes through an open
 * handle, then a full decode by path once the signature fits. Both inspectors share Open, which
 * settles the file state and system error, and return as soon as a stage fails, with the facts not
 * yet reached left at their defaults. A mask of 4 bits a pixel is also walked pixel by pixel to
 * tally its codes.
 */
#include "cli/member_facts.h"

#include <cerrno>
#include <memory>

#include "image/bmp.h"
#include "image/jpeg.h"
#include "platform/block_owner.h"
#include "platform/file.h"
#include "viewer/compose/mask_layout.h"

namespace {

// The file header takes 14 bytes, so a field's place in the buffer is 14 plus its offset in the
// info header: the width, at 4 there, is read at 18.
constexpr uint32_t kBmpHeadBytes = 14 + 40;

// Opens `path` for reading and says what stands in the way.
FileState Open(const std::string& path, std::unique_ptr<ScopedFile>* file, int* error) {
    const std::string resolved = ResolvePathIgnoringCase(path.c_str());
    *file = std::make_unique<ScopedFile>(FileOpenRead(resolved.c_str(), FileSharing::Read));
    if (!(*file)->valid()) {
        *error = LastSystemError();
        // Only ENOENT becomes Missing; any other error, such as a denied permission, is
        // Unreadable, with its code kept in `error`.
        return *error == ENOENT ? FileState::Missing : FileState::Unreadable;
    }
    uint64_t size = 0;
    if (!FileSize((*file)->get(), &size)) {
        *error = LastSystemError();
        return FileState::Unreadable;
    }
    // A file of 4,294,967,295 bytes still passes and one byte more is TooLarge. `error` stays as
    // it was, since no system call failed.
    return size > UINT32_MAX ? FileState::TooLarge : FileState::Fine;
}

// A JPEG starts with the start-of-image marker and the next marker's 0xFF;
// what follows may still be damaged.
bool StartsAsJpeg(FileHandle file) {
    uint8_t head[3];
    uint32_t got = 0;
    // The count is tested before the bytes, so a file shorter than three bytes is refused without
    // looking at unread parts of `head`.
    return FileRead(file, head, sizeof head, &got) && got == sizeof head && head[0] == 0xFF &&
           head[1] == 0xD8 && head[2] == 0xFF;
}

// Little-endian whatever the machine: bytes 28 01 00 00 give 0x128, or 296. The top byte is made
// unsigned before its shift, as 128 or more would not fit a signed int there.
uint32_t U32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The file header and the first 40 bytes of the info header, as stored.
void ReadBmpLayout(FileHandle file, MaskFacts* facts) {
    uint8_t head[kBmpHeadBytes];
    uint32_t got = 0;
    if (!FileRead(file, head, sizeof head, &got) || got != sizeof head || head[0] != 'B' ||
        head[1] != 'M' || U32(head + 14) < 40)
        return;
    facts->isBmp = true;
    facts->width = static_cast<int32_t>(U32(head + 18));
    const auto height = static_cast<int32_t>(U32(head + 22));
    facts->topDown = height < 0;
    // Keeps the size without the sign, so -64 becomes 64. INT32_MIN has no positive counterpart
    // and negating it would overflow, hence INT32_MAX.
    facts->height = height >= 0 ? height : height == INT32_MIN ? INT32_MAX : -height;
    facts->bitCount = static_cast<uint16_t>(head[28] | head[29] << 8);
    facts->compression = U32(head + 30);
}

void CountCodes(const BlockLock& lock, MaskFacts* facts) {
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(lock.bytes());
    const uint8_t* bits = DibBits(info);
    // When the pixels would start at or past the block's end, the length passed on is 0; the plain
    // unsigned subtraction would wrap to a huge one.
    const uint64_t offset = static_cast<uint64_t>(bits - lock.bytes());
    const MaskSource source{bits, lock.size() > offset ? lock.size() - offset : 0, info->biWidth,
                            info->biHeight, info->biBitCount};
    MaskLayout layout;
    if (!LayoutMask(source, layout))
        return;
    // Sized only once the layout is accepted, so the vector stays empty for a refused one.
    facts->drawnInColumn.assign(static_cast<size_t>(layout.columns), 0);
    for (int32_t row = 0; row < info->biHeight; ++row)
        for (int32_t x = 0; x < layout.columns; ++x) {
            const uint8_t code = MaskCodeAt(layout, row, x);
            ++facts->codeCounts[code];
            if (!IsLeftOutCode(code))
                ++facts->drawnInColumn[static_cast<size_t>(x)];
        }
}

} // namespace

// Of the 16 codes a 4-bit pixel can hold, 2, 4 and 7 to 15 are thus the ones counted as drawn.
bool IsLeftOutCode(int code) {
    return code == 0 || code == 1 || code == 3 || code == 5 || code == 6;
}

ImageFacts InspectImage(const std::string& path) {
    ImageFacts facts;
    std::unique_ptr<ScopedFile> file;
    facts.state = Open(path, &file, &facts.systemError);
    if (facts.state != FileState::Fine)
        return facts;
    facts.isJpeg = StartsAsJpeg(file->get());
    // Lets go of the handle before the decoder gets the same file by path.
    file.reset();
    if (!facts.isJpeg)
        return facts;
    const OwnedBlock block(LoadJpegFile565(ResolvePathIgnoringCase(path.c_str()).c_str()));
    facts.decoded = static_cast<bool>(block);
    if (block) {
        const BlockLock lock(block.get());
        const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(lock.bytes());
        facts.width = info->biWidth;
        facts.height = info->biHeight;
    }
    return facts;
}

MaskFacts InspectMask(const std::string& path) {
    MaskFacts facts;
    std::unique_ptr<ScopedFile> file;
    facts.state = Open(path, &file, &facts.systemError);
    if (facts.state != FileState::Fine)
        return facts;
    ReadBmpLayout(file->get(), &facts);
    file.reset();
    if (!facts.isBmp)
        return facts;
    const OwnedBlock block(LoadBmpFile(ResolvePathIgnoringCase(path.c_str()).c_str(), false));
    facts.readable = static_cast<bool>(block);
    // Other depths can be readable too, but their code counts stay zero and their column list
    // empty.
    if (block && facts.bitCount == 4) {
        const BlockLock lock(block.get());
        CountCodes(lock, &facts);
    }
    return facts;
}
