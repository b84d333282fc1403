#include "container/header_io.h"

#include <cstring>

namespace {

bool WriteI32Le(FileHandle file, int32_t value) {
    return WriteU32Le(file, static_cast<uint32_t>(value));
}

bool ReadI32Le(FileHandle file, int32_t* value) {
    uint32_t raw;
    if (!ReadU32Le(file, &raw))
        return false;
    *value = static_cast<int32_t>(raw);
    return true;
}

bool ReadExactly(FileHandle file, void* buffer, uint32_t size) {
    uint32_t got = 0;
    return FileRead(file, buffer, size, &got) && got == size;
}

} // namespace

bool WriteU32Le(FileHandle file, uint32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return FileWrite(file, bytes, sizeof bytes);
}

bool ReadU32Le(FileHandle file, uint32_t* value) {
    uint8_t bytes[4];
    if (!ReadExactly(file, bytes, sizeof bytes))
        return false;
    *value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool WriteTyxHeader(FileHandle file, const TyxHeader& h) {
    return FileWrite(file, kTyxMagic, sizeof kTyxMagic) && WriteU32Le(file, h.reserved) &&
           WriteU32Le(file, h.flags) && WriteI32Le(file, h.cycles) && WriteI32Le(file, h.views) &&
           WriteI32Le(file, h.xOffset) && WriteI32Le(file, h.yOffset) &&
           WriteI32Le(file, h.tileWidth) && WriteI32Le(file, h.tileHeight) &&
           WriteI32Le(file, h.tileMidX) && WriteI32Le(file, h.tileMidY) &&
           FileWrite(file, h.extension, sizeof h.extension);
}

TyxResult ReadTyxHeader(FileHandle file, TyxHeader* h) {
    char magic[sizeof kTyxMagic];
    if (!ReadExactly(file, magic, sizeof magic))
        return E_ACCESSDENIED;
    if (std::memcmp(magic, kTyxMagic, sizeof magic) != 0)
        return E_FAIL;
    bool ok = ReadU32Le(file, &h->reserved) && ReadU32Le(file, &h->flags) &&
              ReadI32Le(file, &h->cycles) && ReadI32Le(file, &h->views) &&
              ReadI32Le(file, &h->xOffset) && ReadI32Le(file, &h->yOffset) &&
              ReadI32Le(file, &h->tileWidth) && ReadI32Le(file, &h->tileHeight) &&
              ReadI32Le(file, &h->tileMidX) && ReadI32Le(file, &h->tileMidY) &&
              ReadExactly(file, h->extension, sizeof h->extension);
    return ok ? S_OK : E_ACCESSDENIED;
}
