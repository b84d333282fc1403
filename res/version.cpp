#include "res/version.h"

namespace {

// Kept whole in the program file, so that its version can be read from it.
[[gnu::used]] constexpr char kFileVersionText[] = "1, 0, 0, 1";
[[gnu::used]] constexpr char kFileDescription[] = "tyx MFC Application";
[[gnu::used]] constexpr char kProductName[] = "tyx Application";

constexpr VersionBlock kVersion{
    {1, 0, 0, 1},     {1, 0, 0, 1}, kFileVersionText, kFileVersionText,
    kFileDescription, "tyx",        "tyx.EXE",        kProductName,
};

} // namespace

const VersionBlock& TyxVersionBlock() {
    return kVersion;
}
