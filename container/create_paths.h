// What a Create press does with its values: the base path from the chosen
// image, the output path completed from the typed one, and the packer's
// thirteen arguments. Shared by the Create dialog and tyxtool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "container/format.h"
#include "container/packer.h"
#include "container/result.h"
#include "container/sprite_geometry.h"

// Flag bit of each scale, indexed Closeup, Indoors, Outdoors, Area.
inline constexpr uint32_t ScaleFlags[4] = {0x10000, 0x20000, 0x40000, 0x80000};
inline constexpr int32_t kScaleCount = 4;
inline constexpr int32_t kScaleOutdoors = 2;

// Splits the image path, cuts its file name at the first "_0" (the base
// name) and gives drive + folder + base name. The image's extension plays no
// part. E_INVALIDARG when the base path would exceed kMaxComposedPath; it is
// never truncated (both outputs are still given, for a failure message).
TyxResult MakeBasePath(const std::string& imagePath, std::string* basePath, std::string* baseName);

// A typed output naming an existing folder is that folder: folder + "/" +
// base name + ".TYX" (with no second separator when it ends in one).
// Otherwise the typed output path when it has both a file name and an
// extension, else its drive + folder + base name + ".TYX". E_INVALIDARG when a completed path
// would exceed kMaxComposedPath; `outputPath` then still holds it, so a failure
// message can name it.
TyxResult MakeOutputPath(const std::string& typedOutput, const std::string& baseName,
                         std::string* outputPath);

// The Create dialog's values as they stand after the controls were read; the
// six placement values go to the packer unchanged.
struct CreateValues : SpritePlacement {
    std::string baseFileName; // the chosen image file
    std::string outputFile;   // as typed
    std::string maskFile;     // empty: none
    bool hasMask = true;
    bool multipleViews = false;
    int32_t numberCycles = 1;
    int32_t scale = kScaleOutdoors; // index into ScaleFlags
};

// PackTyx's arguments: the one pack request (container/packer.h).
using PackTyxArgs = PackRequest;

// Derives both paths and the arguments. E_INVALIDARG for a scale index
// outside 0..3 or a composed path over kMaxComposedPath; `args->outputPath`
// then still holds the output path to name in the failure message.
TyxResult MakePackTyxArgs(const CreateValues& values, PackTyxArgs* args);

// Packs with the arguments (PackSprite).
TyxResult CallPackTyx(const PackTyxArgs& args);

// "Couldn't create PATH!\nError code xHEX", the result as unsigned lower-case
// hexadecimal without leading zeros.
std::string CreateFailureText(const std::string& outputPath, TyxResult result);
