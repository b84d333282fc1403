/*
 * Converts the TYX header to and from bytes field by field, so struct padding and the machine's
 * byte order play no part. WriteTyxHeader, TyxHeaderBytes and ParseTyxHeader each spell out the
 * same field order, so a change to the layout must be made in all three. ReadTyxHeader fetches the
 * bytes from a file and leaves the decoding to ParseTyxHeader.
 */
#include "container/header_io.h"

#include <cstring>

#include "platform/byte_order.h"

bool WriteTyxHeader(FileHandle file, const TyxHeader& h) {
    // The chain stops at the first failed write, which can leave part of a header in the file. In
    // full it is 4 + 10 * 4 + 3 = 47 bytes.
    return FileWrite(file, kTyxMagic, sizeof kTyxMagic) && WriteU32Le(file, h.reserved) &&
           WriteU32Le(file, h.flags) && WriteI32Le(file, h.cycles) && WriteI32Le(file, h.views) &&
           WriteI32Le(file, h.xOffset) && WriteI32Le(file, h.yOffset) &&
           WriteI32Le(file, h.tileWidth) && WriteI32Le(file, h.tileHeight) &&
           WriteI32Le(file, h.tileMidX) && WriteI32Le(file, h.tileMidY) &&
           FileWrite(file, h.extension, sizeof h.extension);
}

std::vector<uint8_t> TyxHeaderBytes(const TyxHeader& h) {
    std::vector<uint8_t> bytes(kTyxMagic, kTyxMagic + sizeof kTyxMagic);
    for (uint32_t field :
         {h.reserved, h.flags, static_cast<uint32_t>(h.cycles), static_cast<uint32_t>(h.views),
          static_cast<uint32_t>(h.xOffset), static_cast<uint32_t>(h.yOffset),
          static_cast<uint32_t>(h.tileWidth), static_cast<uint32_t>(h.tileHeight),
          static_cast<uint32_t>(h.tileMidX), static_cast<uint32_t>(h.tileMidY)})
        PutU32Le(bytes, field);
    bytes.insert(bytes.end(), h.extension, h.extension + sizeof h.extension);
    return bytes;
}

TyxResult ParseTyxHeader(const uint8_t* bytes, size_t size, TyxHeader* h) {
    // Ten bytes starting with the magic give E_ACCESSDENIED as a cut header; ten other bytes give
    // E_FAIL.
    if (size < sizeof kTyxMagic)
        return E_ACCESSDENIED;
    if (std::memcmp(bytes, kTyxMagic, sizeof kTyxMagic) != 0)
        return E_FAIL;
    if (size < static_cast<size_t>(kTyxHeaderSize))
        return E_ACCESSDENIED;
    const uint8_t* p = bytes + sizeof kTyxMagic;
    // Each call moves p on by four, so the order of the calls is the layout.
    auto next = [&p] {
        const uint32_t value = GetU32Le(p);
        p += 4;
        return value;
    };
    h->reserved = next();
    h->flags = next();
    for (int32_t* field : {&h->cycles, &h->views, &h->xOffset, &h->yOffset, &h->tileWidth,
                           &h->tileHeight, &h->tileMidX, &h->tileMidY})
        *field = static_cast<int32_t>(next());
    std::memcpy(h->extension, p, sizeof h->extension);
    return S_OK;
}

// The magic first, so a file that is no container is told apart from a cut one.
TyxResult ReadTyxHeader(FileHandle file, TyxHeader* h) {
    uint8_t bytes[kTyxHeaderSize];
    if (!ReadExactly(file, bytes, sizeof kTyxMagic))
        return E_ACCESSDENIED;
    if (std::memcmp(bytes, kTyxMagic, sizeof kTyxMagic) != 0)
        return E_FAIL;
    // Continues after the magic with the remaining 43 bytes. The caller's header is untouched
    // unless the whole read succeeds.
    if (!ReadExactly(file, bytes + sizeof kTyxMagic, kTyxHeaderSize - sizeof kTyxMagic))
        return E_ACCESSDENIED;
    return ParseTyxHeader(bytes, sizeof bytes, h);
}
