#include "container/header_io.h"

#include <cstring>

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
